#include "geometry/surf_from_lines.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "edit/kernel_messages.h"
#include "edit/line_list_draw.h"
#include "geometry/boundary_surface.h"
#include "geometry/line_surface.h"
#include "graphics/overlays.h"
#include "graphics/scene.h"
#include "model/store.h"

namespace {

constexpr int MSG_NO_PART = 101080;
constexpr int MSG_POOLS_FULL = 102603;

int first_pt(int l) { return l == 1 ? 1 : IDIV1000(LINEPK[l - 1]) + 1; }
int last_pt(int l) { return IDIV1000(LINEPK[l]); }

bool valid_line(int l) { return l >= 1 && l <= NLINE && last_pt(l) >= first_pt(l); }

// The points of line l (from 1).
std::vector<std::array<float, 3>> line_points(int l) {
  std::vector<std::array<float, 3>> out(1);
  for (int k = first_pt(l); k <= last_pt(l); ++k) out.push_back({LINEXYZ[k][0], LINEXYZ[k][1], LINEXYZ[k][2]});
  return out;
}

float (*raw(std::vector<std::array<float, 3>>& v))[3] { return reinterpret_cast<float(*)[3]>(v.data()); }

// Points a of line la and b of line lb nearest to each other.
void junction(int la, int lb, int& a, int& b) {
  double best = -1;
  a = first_pt(la), b = first_pt(lb);
  for (int i = first_pt(la); i <= last_pt(la); ++i)
    for (int j = first_pt(lb); j <= last_pt(lb); ++j) {
      const double d = std::hypot(LINEXYZ[i][0] - LINEXYZ[j][0], LINEXYZ[i][1] - LINEXYZ[j][1],
                                  LINEXYZ[i][2] - LINEXYZ[j][2]);
      if (best < 0 || d < best) best = d, a = i, b = j;
    }
}

void failed(int& surface) {
  surface = -1;
  end_highlight();
  redraw_graphics();
}

}  // namespace

void CHAIN3LINES(const int* lines, float (*pts)[3], int* ends, int* sides, int& nsides, int& total, int& done,
                 const int& cap) {
  nsides = 0, total = 0, done = 0;
  // In and out point of each side: junction with the previous and the next side.
  int in[3], out[3];
  for (int k = 0; k < 3; ++k) {
    const int next = (k + 1) % 3;
    junction(lines[k], lines[next], out[k], in[next]);
  }
  for (int k = 0; k < 3; ++k) {
    const int step = out[k] >= in[k] ? 1 : -1;
    for (int i = in[k];; i += step) {
      if (total >= cap) return;
      ++total;
      for (int c = 0; c < 3; ++c) pts[total][c] = LINEXYZ[i][c];
      if (i == out[k]) break;
    }
    ends[k + 1] = total;
    sides[k + 1] = k + 1;
  }
  nsides = 3;
  done = 1;
}

void RULEDSURF2L(const int& l1, const int& l2, int& surface, int& part) {
  if (part == -1) part = CURPART;
  if (part < 1 || part > NPART || !valid_line(l1) || !valid_line(l2)) {
    kernel_bell();
    kernel_msg(MSG_NO_PART);
    failed(surface);
    return;
  }
  auto a = line_points(l1), b = line_points(l2);
  const int kept = CURPART;
  CURPART = part;
  int status = 0;
  store_ruled_surface(raw(a), int(a.size()) - 1, raw(b), int(b.size()) - 1, status);
  CURPART = kept;
  if (status != 0) {
    if (status != 1) {
      kernel_bell();
      kernel_msg(MSG_POOLS_FULL);
      const int list[3] = {0, l1, l2};
      DRAWLINELIST(LINEPK, LINEXYZ, list, 2);
    }
    failed(surface);
    return;
  }
  COMPACTSURFS(ELEMREC);
  surface = NSURF;
  end_highlight();
}

void TRISURF3L(const int& l1, const int& l2, const int& l3, int& surface, int& part) {
  if (CURPART < 1 || CURPART > NPART || !valid_line(l1) || !valid_line(l2) || !valid_line(l3)) {
    kernel_bell();
    kernel_msg(MSG_NO_PART);
    surface = -1;
    return;
  }
  if (part == -1) part = CURPART;
  const int lines[3] = {l1, l2, l3};
  const int cap = last_pt(l1) - first_pt(l1) + last_pt(l2) - first_pt(l2) + last_pt(l3) - first_pt(l3) + 3;
  std::vector<std::array<float, 3>> pts(std::size_t(cap) + 1);
  int ends[4] = {}, sides[4] = {}, nsides = 0, total = 0, done = 0;
  CHAIN3LINES(lines, raw(pts), ends, sides, nsides, total, done, cap);
  const int kept = CURPART;
  CURPART = part >= 1 && part <= NPART ? part : CURPART;
  int status = 0;
  store_three_sided_surface(raw(pts), ends, status);
  CURPART = kept;
  if (status != 0) {
    if (status != 1) {
      kernel_bell();
      kernel_msg(MSG_POOLS_FULL);
    }
    surface = -1;
    return;
  }
  surface = NSURF;
}
