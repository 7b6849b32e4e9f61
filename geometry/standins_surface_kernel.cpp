#include "geometry/standins_surface_kernel.h"

#include "base/command_standins.h"

void SELECTSURFS(int*, float (*)[3], int*, float (*)[3], int (*)[ELEMREC_WORDS], int& count, int*,
                 const int&) {
  count = 0;
  standin_command("SELECTSURFS");
}
