#include "dieface/surface_info.h"

#include <string>

#include "base/messages.h"
#include "geometry/line_surface.h"
#include "model/store.h"

namespace {
void print_pair(int number, int a, int b) {
  const std::string text = std::to_string(a) + "," + std::to_string(b);
  print_msg(number, text.c_str());
}
}  // namespace

void show_surf_info_f(const int& n) {
  if (n < 1 || n > NSURF) return;
  const SurfExtent e = surf_extent(n);
  if (!e.header_ok || !e.loops_ok) return;
  print_pair(104252, e.nu, e.nv);
  print_pair(104253, e.du + 1, e.dv + 1);
  print_pair(104254, e.nloop, e.nloop > 0 ? e.last_pt - e.first_pt + 1 : 0);
}
