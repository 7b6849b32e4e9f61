#include "geometry/surface_pick.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/messages.h"
#include "base/questions.h"
#include "edit/active_window.h"
#include "geometry/line_surface.h"
#include "geometry/nurbs_eval.h"
#include "geometry/surf_project.h"
#include "geometry/surface_draw.h"
#include "graphics/model_display.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "graphics/view_state.h"
#include "model/picking.h"
#include "model/store.h"

namespace {

enum : int {
  MSG_NO_SURFACES = 100161,
  MSG_SURFACES_HIDDEN = 100160,
  MSG_NO_BOUNDARY_NEAR = 102551,
  MSG_NO_SURFACE_UNDER = 102557,
  MSG_SEVERAL_SURFACES = 102611,
  MSG_ACCEPT_SURFACE = 102612,
};

void fail(int number) {
  ring_bell();
  print_msg(number, "");
}

float along_x(const float* p) { return view_plane(p, 0); }
float along_y(const float* p) { return view_plane(p, 1); }

bool visible(int s) {
  const int part = SURFREC[s][1];
  if (part < 1 || part > PART_SLOTS || PARTON[part] <= 0) return false;
  if (CLIPON == 1) {
    int r = 0;
    SURFINCLIP(s, r);
    if (r == -1) return false;
  }
  return true;
}

// Loop entry k projected to the screen.
struct Projected {
  std::vector<float> x, y, cross;
  bool load(int k) {
    int f = 0, l = 0;
    x.clear(), y.clear();
    if (!sloop_range(k, f, l)) return false;
    for (int i = f; i <= l; ++i) x.push_back(along_x(SLPXYZ.v[i])), y.push_back(along_y(SLPXYZ.v[i]));
    cross.resize(x.size() + 1);
    return true;
  }
  int test(float sx, float sy) {
    int nout = 0, status = 0;
    POLYXCROSS(x.data(), y.data(), int(x.size()), sx, sy, cross.data(), nout, status);
    return status;
  }
};

// Whether (sx, sy) lies on the trimmed area of s: inside (or on) the outer
// loop and not inside a hole. closed_ok lets a failed loop of a surface
// closed in u or v pass when the point projects onto the surface.
bool contains(int s, float sx, float sy, bool closed_ok) {
  const int L = SURFREC[s][7], nl = surface_model_loops(s);
  if (closed_ok) LOADCURSURF(s);
  Projected pr;
  for (int k = 0; k < nl; ++k) {
    if (!pr.load(L + k)) return false;
    const int st = pr.test(sx, sy);
    if (k == 0 ? (st == 1 || st == 2) : st != 1) continue;
    if (closed_ok && CURSURF.surf == s && (CURSURF.closed_u == 1 || CURSURF.closed_v == 1)) {
      float point[3], params[2], none[3] = {0, 0, 0};
      int status = 1;
      const int mode = 2;
      PROJPTONSURF(sx, sy, s, point, params, status, none, mode);
      if (status == 0 && std::hypot(along_x(point) - sx, along_y(point) - sy) < 0.01f) continue;
    }
    return false;
  }
  return true;
}

void highlight(int s) {
  int n = -s;
  const int zero = 0, mode = 2;
  DRAWSURF(n, zero, zero, SURFREC[s][1], mode);
}

void refresh_if_deferred() {
  if (IDRAW == -1) redraw_graphics();
}

}  // namespace

void POLYXCROSS(const float* X, const float* Y, const int& n, const float& c, const float& q, float* out,
                int& nout, int& status) {
  auto side = [&](int i) { return X[i] - c > 1e-4f ? 1 : (c - X[i] > 1e-4f ? -1 : 0); };
  int count = 0;
  status = 0;
  int p = n > 0 ? side(0) : 0;
  for (int i = 1; i < n; ++i) {
    const int s = side(i);
    if (p == 0 && s == 0) {
      if ((q >= Y[i - 1] && q <= Y[i]) || (q >= Y[i] && q <= Y[i - 1])) {
        nout = count;
        status = 2;
        return;
      }
    } else if (p == 0) {
      if (s == 1) out[count++] = Y[i - 1];
    } else if (s == 0) {
      if (p == 1) out[count++] = Y[i];
    } else if (p != s) {
      out[count++] = Y[i] + (c - X[i]) * (Y[i] - Y[i - 1]) / (X[i] - X[i - 1]);
    }
    p = s;
  }
  nout = count;
  int below = 0;
  for (int i = 0; i < count; ++i) {
    if (std::fabs(q - out[i]) < 1e-4f) {
      status = 2;
      return;
    }
    below += out[i] <= q;
  }
  status = below % 2 == 1 ? 1 : 0;
}

void SURFATSCRPT(const float& sx, const float& sy, int* list, int& nlist) {
  nlist = 0;
  if (NSURF <= 0) return fail(MSG_NO_SURFACES);
  if (SHOWSF == 0) return fail(MSG_SURFACES_HIDDEN);
  std::vector<int> cands;
  int last_box = 0;
  const int ns = std::min(NSURF, SURF_SLOTS);
  for (int d = 1; d <= ns; ++d) {
    if (!visible(d) || SURFREC[d][6] < 1) continue;
    int f = 0, l = 0;
    if (!sloop_range(SURFREC[d][7], f, l)) continue;
    float xmax = -1e6f, ymax = -1e6f, xmin = 1e6f, ymin = 1e6f;
    for (int i = f; i < l; ++i) {
      const float x = along_x(SLPXYZ.v[i]), y = along_y(SLPXYZ.v[i]);
      xmax = std::max(xmax, x), xmin = std::min(xmin, x), ymax = std::max(ymax, y), ymin = std::min(ymin, y);
    }
    if (sx >= xmin && sx <= xmax && sy >= ymin && sy <= ymax) cands.push_back(d), last_box = d;
  }
  for (int d : cands) {
    if (!contains(d, sx, sy, false)) continue;
    if (nlist < SURFATSCRPT_MAX) list[nlist++] = d;
  }
  if (nlist == 0 && last_box > 0) list[nlist++] = last_box;
  if (nlist == 0) fail(MSG_NO_SURFACE_UNDER);
}

void PICKSURF(int& surface, const float& x, const float& y, const int& flag) {
  surface = 0;
  if (NSURF <= 0) return fail(MSG_NO_SURFACES);
  if (SHOWSF == 0) return fail(MSG_SURFACES_HIDDEN);
  const int all = 0;
  PICKSURFLIST(surface, x, y, flag, all, nullptr);
}

void PICKSURFLIST(int& surface, const float& x, const float& y, const int& flag, const int& n, const int* list) {
  surface = 0;
  const float tol = (VIEWWIN[1] - VIEWWIN[0]) / 500.0f;
  const int ns = std::min(NSURF, SURF_SLOTS);
  const int count = list ? n : ns;
  std::vector<unsigned char> rejected(ns + 1, 0);
  int first_of_pass1 = 0;
  int result = 0;
  for (int r = 1; r <= 5 && result == 0; ++r) {
    const float w = r == 1 ? 0.5f : float(r);
    float best = 200000;
    std::vector<int> cands;
    bool stop = false;
    for (int k = 0; k < count && !stop; ++k) {
      const int s = list ? list[k] : k + 1;
      if (s < 1 || s > ns || (r > 1 && rejected[s])) continue;
      if (!visible(s)) continue;
      const int L = SURFREC[s][7], nl = surface_model_loops(s);
      for (int j = 0; j < nl && !stop; ++j) {
        int f = 0, l = 0;
        if (!sloop_range(L + j, f, l)) continue;
        for (int i = f; i < l && !stop; ++i) {
          const float ax = along_x(SLPXYZ.v[i]), ay = along_y(SLPXYZ.v[i]);
          const float bx = along_x(SLPXYZ.v[i + 1]), by = along_y(SLPXYZ.v[i + 1]);
          const bool in_x = x >= std::min(ax, bx) && x <= std::max(ax, bx);
          const bool in_y = y >= std::min(ay, by) && y <= std::max(ay, by);
          const float ex = bx - ax, ey = by - ay, len2 = ex * ex + ey * ey;
          if (!(in_x || in_y) || len2 <= 0) continue;
          const float t = ((x - ax) * ex + (y - ay) * ey) / len2;
          float d = 0;
          if (t < 0 || t > 1)
            d = std::min(std::hypot(x - ax, y - ay), std::hypot(x - bx, y - by));
          else
            d = std::fabs((x - ax) * ey - (y - ay) * ex) / std::sqrt(len2);
          if (d < best - w) {
            best = d;
            cands.assign(1, s);
            if (d < tol) stop = true;
          } else if (std::fabs(best - d) <= w && std::find(cands.begin(), cands.end(), s) == cands.end()) {
            cands.push_back(s);
            if (cands.size() == 1) {
              best = d;
              if (d < tol) stop = true;
            } else if (best < tol) {
              stop = true;
            }
          }
        }
      }
    }
    if (cands.empty()) return fail(MSG_NO_BOUNDARY_NEAR);
    if (r == 1) first_of_pass1 = cands[0];
    for (int s : cands) {
      if (contains(s, x, y, true)) {
        result = s;
        break;
      }
      rejected[s] = 1;
    }
  }
  if (result == 0) result = first_of_pass1;
  if (result == 0) return fail(MSG_NO_SURFACE_UNDER);
  surface = result;
  if (flag != 1) {
    if (PICKNOHIL == 0) highlight(result);
    refresh_if_deferred();
  }
}

int choose_surface_in_turn(int* list, const int& n) {
  if (n < 1) return -1;
  if (n == 1) return 0;
  ring_bell();
  print_msg(MSG_SEVERAL_SURFACES, "");
  print_msg(MSG_ACCEPT_SURFACE, "");
  const int held = IDRAW;
  const int zero = 0, boundary = 1, iso = 2, c14 = 14;
  IDRAW = 1;
  for (int k = 0; k < n; ++k) DRAWSURF(list[k], zero, zero, c14, boundary);
  IDRAW = held;
  redraw_graphics();
  int chosen = -1;
  for (int k = 0;; k = (k + 1) % n) {
    highlight(list[k]);
    redraw_graphics();
    int answer = 0;
    ask_accept_surface(answer);
    if (answer == 2 || answer == 3) {
      DRAWSURF(list[k], zero, zero, c14, boundary);
      if (answer == 3) break;
      continue;
    }
    chosen = k;
    break;
  }
  IDRAW = 1;
  for (int k = 0; k < n; ++k) DRAWSURF(list[k], zero, zero, SURFREC[list[k]][1], iso);
  IDRAW = held;
  redraw_graphics();
  return chosen;
}

void PICKSURFCAND(int& surface, const float& sx, const float& sy, const int& nohil, const int& mode,
                  const int* parts, const int& nparts) {
  surface = 0;
  int list[SURFATSCRPT_MAX];
  int n = 0;
  SURFATSCRPT(sx, sy, list, n);
  int kept = 0;
  for (int k = 0; k < n; ++k) {
    bool listed = false;
    for (int i = 0; i < nparts && !listed; ++i) listed = parts[i] == SURFREC[list[k]][1];
    if (listed == (mode == 1)) list[kept++] = list[k];
  }
  const int chosen = choose_surface_in_turn(list, kept);
  if (chosen < 0) return;
  surface = list[chosen];
  if (nohil != 1) highlight(surface);
  refresh_if_deferred();
}

void PICKSURFPT(int& surface, float& x, float& y, const int& flag) {
  surface = 0;
  int list[SURFATSCRPT_MAX];
  int n = 0;
  SURFATSCRPT(x, y, list, n);
  if (n == 0) return;
  std::vector<float> pts(3 * n, 0.0f);
  for (int k = 0; k < n; ++k) {
    float params[2], none[3] = {0, 0, 0};
    int status = 1;
    const int mode = 2;
    PROJPTONSURF(x, y, list[k], &pts[3 * k], params, status, none, mode);
  }
  int chosen = 0;  // index into list
  if (n >= 2) {
    chosen = choose_surface_in_turn(list, n);
    if (chosen < 0) return;
  }
  surface = list[chosen];
  if (flag == 0) highlight(surface);
  refresh_if_deferred();
  x = along_x(&pts[3 * chosen]);
  y = along_y(&pts[3 * chosen]);
}
