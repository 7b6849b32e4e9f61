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

// The whole computation; the region meshers will own it.
void SEGXSEG2D(const float* seg, float& x, float& y, float& t, float& s, int& status) {
  const float x1 = seg[0], y1 = seg[1], x2 = seg[2], y2 = seg[3], x3 = seg[4], y3 = seg[5], x4 = seg[6], y4 = seg[7];
  const float g = (x2 - x1) * (y3 - y4) - (x3 - x4) * (y2 - y1);
  status = 1;
  if (g > -1e-12f && g < 1e-12f) return;
  t = ((y3 - y4) * (x3 - x1) - (x3 - x4) * (y3 - y1)) / g;
  s = ((y3 - y1) * (x2 - x1) - (x3 - x1) * (y2 - y1)) / g;
  auto in = [](float p) { return p >= -1e-6f && p <= 1.000001f; };
  if (!in(t) || !in(s)) return;
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  s = s < 0 ? 0 : (s > 1 ? 1 : s);
  x = x1 + t * (x2 - x1);
  y = y1 + t * (y2 - y1);
  status = 0;
}
