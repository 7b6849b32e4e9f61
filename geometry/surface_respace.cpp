#include "geometry/surface_respace.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/messages.h"
#include "base/questions.h"
#include "geometry/line_surface.h"
#include "geometry/nurbs_eval.h"
#include "geometry/surface_selection.h"
#include "graphics/model_display.h"
#include "graphics/node_draw.h"
#include "graphics/overlays.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "mesh/surface_edge_points.h"

namespace {

constexpr int MSG_NO_SURFACES = 100161;
constexpr int MSG_NOT_POSITIVE = 100328;
constexpr int MSG_SURFACE_PART = 102473;
constexpr int MSG_PICK_SURFACE = 102581;
constexpr int MSG_ENTER_COUNTS = 102583;
constexpr int MSG_TOO_MANY = 102585;
constexpr int MAX_LINES = 199;
constexpr int DEFAULT_LINES = 5;
constexpr int EDGE_LABEL_COLOUR = 15;

void reset_counts() {
  IHILITE = 0;
  ISOU = DEFAULT_LINES;
  ISOV = DEFAULT_LINES;
}

// Writes k at the arc-length midpoint of each side k of the sampled edges.
void label_sides(int n) {
  const SurfExtent e = surf_extent(n);
  if (!e.header_ok) return;
  const int su = respace_edge_samples(e.nu - 1), sv = respace_edge_samples(e.nv - 1);
  std::vector<float> pts(std::size_t(2 * (su + sv)) * 3);
  auto* p = reinterpret_cast<float (*)[3]>(pts.data());
  int ends[4] = {}, sides = 0, flag = 1;
  LOADCURSURF(n);
  SURFEDGEPTS(n, su, sv, p, ends, sides, flag);
  if (flag != 0) return;
  set_text_colour(EDGE_LABEL_COLOUR);
  int first = 0;
  for (int k = 0; k < sides; ++k) {
    const int last = ends[k];
    std::vector<double> along(std::size_t(last - first), 0.0);
    for (int i = first + 1; i < last; ++i) {
      const double d = std::hypot(p[i][0] - p[i - 1][0], p[i][1] - p[i - 1][1], p[i][2] - p[i - 1][2]);
      along[std::size_t(i - first)] = along[std::size_t(i - first - 1)] + d;
    }
    const double half = along.back() / 2;
    int i = first;
    while (i + 1 < last && along[std::size_t(i + 1 - first)] < half) ++i;
    float at[3] = {p[i][0], p[i][1], p[i][2]};
    if (i + 1 < last) {
      const double a = along[std::size_t(i - first)], b = along[std::size_t(i + 1 - first)];
      const double t = b > a ? (half - a) / (b - a) : 0.0;
      for (int c = 0; c < 3; ++c) at[c] = float(p[i][c] + t * (p[i + 1][c] - p[i][c]));
    }
    DRAWNUMBER(at[0], at[1], at[2], k + 1);
    first = last;
  }
}

}  // namespace

int respace_edge_samples(int c) {
  if (c <= 10) return 4 * c;
  if (c <= 13) return 40;
  if (c < 20) return 3 * c;
  if (c < 30) return 60;
  if (c <= 50) return 2 * c;
  return 100;
}

void print_surface_part_msg(int n) {
  char name[PARTNAME_LEN + 1] = {};
  const int part = SURFREC[n][1];
  if (part >= 1 && part <= PART_SLOTS) std::memcpy(name, PARTNAME[part], PARTNAME_LEN);
  char text[64];
  std::snprintf(text, sizeof text, "%6d,%-8.8s", n, name);
  print_msg(MSG_SURFACE_PART, text);
}

void RESPACESURFUV(int* linepk, float (*linexyz)[3], int* nodeid, float (*nodxyz)[3],
                   int (*elemrec)[ELEMREC_WORDS], int& surface, const int&) {
  surface = 0;
  if (NSURF < 1) {
    ring_bell();
    print_msg(MSG_NO_SURFACES, "");
    reset_counts();
    return;
  }
  begin_highlight();
  IHILITE = 1;
  for (;;) {
    print_msg(MSG_PICK_SURFACE, "");
    IDRAW = 2;
    int count = 0;
    std::vector<int> chosen(std::size_t(NSURF) + 1, 0);
    SELECTSURFS(linepk, linexyz, nodeid, nodxyz, elemrec, count, chosen.data(), 0);
    IDRAW = -1;
    if (count < 1 || chosen[0] < 1 || chosen[0] > NSURF) {
      end_highlight();
      reset_counts();
      return;
    }
    const int n = chosen[0];
    surface = n;
    print_surface_part_msg(n);
    label_sides(n);
    redraw_graphics();
    print_msg(MSG_ENTER_COUNTS, "");
    static const char title[] = "NUMBER OF U-V LINES";
    static const char labels[] = "NU: NV: ";
    const int types[2] = {0, 0};
    int values[2] = {DEFAULT_LINES, DEFAULT_LINES};
    float reals[2] = {};
    char texts[48] = {};
    for (;;) {
      int result = 3;
      ask_values_f(title, int(sizeof title - 1), labels, 4, 2, values, reals, texts, 24, types, result);
      if (result == 1 && (values[0] > MAX_LINES || values[1] > MAX_LINES)) {
        print_msg(MSG_TOO_MANY, "");
        continue;
      }
      if (result == 1 && (values[0] <= 0 || values[1] <= 0)) {
        print_msg(MSG_NOT_POSITIVE, "");
        continue;
      }
      end_highlight();
      if (result == 2) break;
      if (result != 1) {
        redraw_graphics();
        reset_counts();
        return;
      }
      if (SURFREC[n][2] == 1) {
        SURFISO[n] = values[0] + 1000 * values[1];
        const int part = SURFREC[n][1];
        const int redraw_mode = 2;
        REDRAWPART(part, redraw_mode);
      }
      break;
    }
    begin_highlight();
  }
}
