#include "geometry/standins_surface_fitting.h"

#include "base/command_standins.h"

// Until the fitting is built no surface is made: a failure, the store
// untouched.
void build_skin_surf(const int*, const int&, int& iso_u, int& iso_v, int& ncp, int& nreal, int& nlpt,
                     int& status) {
  standin_command("build_skin_surf");
  iso_u = iso_v = ncp = nreal = nlpt = 0;
  status = 1;
}
