// The region meshers until they are built: a connection is taken as free
// of crossings, and the seam tool leaves the short side to its caller.
#include "base/command_standins.h"
#include "mesh/paving/region_services.h"

void CHKROWINTSET(const int&, const int&, const int&, const int&, const int*, const int&, int& result) {
  standin_notice("CHKROWINTSET");
  result = 0;
}

void seamtool(const int&, int*, const int&, const int&, float*, float*, int*, const int&, const float&,
              const int&, const int&, int& nint, const int&, const int&, const int&, const float*,
              const float&, const int&, const float*, const float&, int&, int& nback, int& err) {
  standin_notice("seamtool");
  nint = 0;
  nback = 1;
  err = 0;
}
