#include "geometry/surface_scale.h"

#include <cmath>
#include <vector>

#include "base/busy.h"
#include "base/questions.h"
#include "edit/kernel_messages.h"
#include "edit/kernel_neighbours.h"
#include "geometry/surface_draw.h"
#include "geometry/surface_selection.h"
#include "graphics/overlays.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "graphics/standard_views.h"
#include "graphics/view_commands.h"
#include "model/kernel_utils.h"
#include "model/screen_polygons.h"
#include "model/store.h"

namespace {

constexpr int MSG_SELECT = 102610;
constexpr int MSG_NOT_POSITIVE = 101385;
constexpr int REPEAT_MENU = 40014;

// Scales the control points and the model-space loop points of surface s.
void scale_surface(int s, const float* f) {
  const int* rec = SURFREC[s];
  const int* h = &SIPOOL.v[rec[3]];
  const int ncp = (h[0] + 1) * (h[1] + 1);
  for (int k = 0; k < ncp; ++k)
    for (int c = 0; c < 3; ++c) SCPXYZ.v[rec[5] + k][c] *= f[c];
  const int entries = rec[6];
  if (entries < 1) return;
  const int model = rec[9] < 1 || entries == 1 ? 1 : (entries + 1) / 2;
  const int first_entry = rec[7];
  const int from = first_entry > 1 ? SLOOP.v[first_entry - 1] + 1 : 1;
  const int to = SLOOP.v[first_entry + model - 1];
  for (int k = from; k <= to; ++k)
    for (int c = 0; c < 3; ++c) SLPXYZ.v[k][c] *= f[c];
}

}  // namespace

void TRANSLATEPTS(float (*points)[3], const int& i1, const int& i2, const float* offset) {
  if (i2 < i1) return;
  float g[3];
  for (int c = 0; c < 3; ++c)
    g[c] = offset[0] * LCSFRM[c] + offset[1] * LCSFRM[3 + c] + offset[2] * LCSFRM[6 + c];
  for (int i = i1; i <= i2; ++i)
    for (int c = 0; c < 3; ++c) points[i][c] += g[c];
}

void ROTATEPTS(float (*points)[3], const int& i1, const int& i2, const float& angle) {
  if (i2 < i1) return;
  const float co = std::cos(angle), si = std::sin(angle);
  const float* o = LCSPTS;
  for (int i = i1; i <= i2; ++i) {
    float l[3];
    for (int k = 0; k < 3; ++k) {
      l[k] = 0.0f;
      for (int c = 0; c < 3; ++c) l[k] += (points[i][c] - o[c]) * LCSFRM[3 * k + c];
    }
    const float l1 = co * l[0] - si * l[1], l2 = si * l[0] + co * l[1];
    for (int c = 0; c < 3; ++c) points[i][c] = o[c] + l1 * LCSFRM[c] + l2 * LCSFRM[3 + c] + l[2] * LCSFRM[6 + c];
  }
}

void SCALESURFS(const int*, const float (*)[3], const int*, const float (*)[3], const int (*)[10]) {
  begin_highlight();
  IHILITE = 1;
  std::vector<int> parts;
  float f[3] = {1.0f, 1.0f, 1.0f};
  std::vector<int> chosen(std::size_t(NSURF) + 1, 0);
  int count = 0;
  auto apply = [&] {
    for (int k = 0; k < count; ++k) {
      int s = chosen[std::size_t(k)];
      if (s < 1 || s > NSURF) continue;
      const int part = SURFREC[s][1];
      bool listed = false;
      for (int p : parts) listed = listed || p == part;
      if (!listed) parts.push_back(part);
      const int zero = 0, mode = 2;
      int n = s;
      DRAWSURF(n, zero, zero, zero, mode);
      scale_surface(s, f);
      n = s;
      DRAWSURF(n, zero, zero, part, mode);
    }
  };
  auto finish = [&] {
    end_highlight();
    IDRAW = -1;
    IHILPRT = 1;
    set_busy_lamp();
    const int mode = 2;
    for (int p : parts)
      if (p > 0) DRAWPART(p, mode);
    set_ready_lamp();
    IHILPRT = -1;
    redraw_graphics();
    IHILITE = 0;
  };
  for (;;) {  // selection
    kernel_msg(MSG_SELECT);
    IDRAW = 1;
    count = 0;
    const int multiple = 1;
    SELECTSURFS(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, count, chosen.data(), multiple);
    IDRAW = -1;
    redraw_graphics();
    if (count <= 0) return finish();
    bool reselect = false;
    while (!reselect) {  // local system
      int status = 0;
      GETLCS(LCSPTS, LCSFRM, LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, status);
      if (status == -1) return finish();
      if (status == 2) {
        reset_highlight();
        redraw_graphics();
        reselect = true;
        break;
      }
      parts.clear();
      int prompt = 0;
      GETMSGNO(29, prompt);
      kernel_msg(prompt);
      bool back = false;
      for (;;) {  // factors
        static const char title[] = "UVW INCREMENTS";
        static const char labels[] = "U:      V:      W:      ";
        const int types[3] = {1, 1, 1};
        int ints[3] = {0, 0, 0};
        float vals[3] = {1.0f, 1.0f, 1.0f};
        char texts[72] = {};
        int answer = 3;
        ask_values_f(title, 14, labels, 8, 3, ints, vals, texts, 24, types, answer);
        if (answer == 3) return finish();
        if (answer == 2) {
          const int black = 0;
          GATTR[1527] = black;
          DRAWTRIAD(LCSPTS, LCSFRM);
          redraw_graphics();
          GATTR[1527] = 15;
          back = true;
          break;
        }
        if (answer != 1) return finish();
        if (!(vals[0] > 0.0f && vals[1] > 0.0f && vals[2] > 0.0f)) {
          kernel_bell();
          kernel_msg(MSG_NOT_POSITIVE);
          continue;
        }
        for (int c = 0; c < 3; ++c) f[c] = vals[c];
        break;
      }
      if (back) continue;
      apply();
      bool reversed = false;
      for (;;) {  // repeat menu
        redraw_graphics();
        if (reversed) {
          for (float& v : f) v = 1.0f / v;
          reversed = false;
        }
        IPICKST[1] = IPICKST[2] = 0;
        int item = 1;
        draw_menu_f(REPEAT_MENU, item);
        IPICKST[1] = IPICKST[2] = 1;
        if (item == -1 || item == 0 || item == -3 || item == -2) return finish();
        if (item == 1) {
          apply();
        } else if (item == 2) {
          for (float& v : f) v = std::fabs(v) <= 1e-7f ? 1.0f : 1.0f / v;
          reversed = true;
          apply();
        } else {
          reselect = true;
          break;
        }
      }
      break;
    }
  }
}
