// The picking of connected points until it is built: nothing is picked.
#include "base/command_standins.h"
#include "mesh/conn_points.h"

void PICKCONNPTS(const int&, int& nnodes, int*, int& npoints, int*, float (*)[3], float*, float*, int& all_nodes,
                 int& cancel) {
  standin_command("PICKCONNPTS");
  nnodes = npoints = all_nodes = cancel = 0;
}
