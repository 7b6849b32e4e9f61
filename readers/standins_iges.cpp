// Stand-ins of the IGES reader until it is built.
#include "base/command_standins.h"
#include "readers/iges_entry.h"

void get_iges_unit_scale(double& scale, const char*, const int&) { scale = 1.0; }

void read_iges_file(const int&, const double&, int& status, const char*, const int&) {
  standin_command("read_iges_file");
  status = -1;
}
