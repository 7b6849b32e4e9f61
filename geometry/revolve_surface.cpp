#include "geometry/revolve_surface.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "base/picks.h"
#include "base/questions.h"
#include "edit/boundary_lines.h"
#include "edit/edit_kernel_hooks.h"
#include "edit/kernel_messages.h"
#include "edit/kernel_neighbours.h"
#include "geometry/boundary_surface.h"
#include "geometry/nurbs_eval.h"
#include "geometry/surface_draw.h"
#include "graphics/model_display.h"
#include "graphics/node_draw.h"
#include "graphics/overlays.h"
#include "graphics/pen.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "graphics/view_commands.h"
#include "model/part_line_selection.h"
#include "model/store.h"

namespace {

constexpr int MSG_READY = 100226;
constexpr int MSG_NO_CURRENT_PART = 100413;
constexpr int MSG_AXIS_PROMPT = 102447;
constexpr int MSG_PROFILE_KIND = 102452;
constexpr int MSG_SELECT_LINES = 102454;
constexpr int MSG_NOT_OFFERED = 102457;
constexpr int MSG_NO_LINE = 102091;
constexpr int MSG_PROFILE_TOO_LONG = 102311;
constexpr int MSG_ANGLES_PROMPT = 102458;
constexpr int MSG_BAD_ANGLES = 102460;
constexpr int MSG_ZERO_AXIS = 102461;
constexpr int MSG_SURF_TABLE_FULL = 101013;
constexpr int MSG_POOL_FULL = 102462;
constexpr int PROFILE_MENU = 40010;
constexpr int PROFILE_MAX = 500;
constexpr float PI = 3.1415927f;

float dist(const float* a, const float* b) {
  const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Normalises v; false (v unchanged) when every component is within 1e-20.
bool unit(float* v, float& len) {
  if (std::fabs(v[0]) <= 1e-20f && std::fabs(v[1]) <= 1e-20f && std::fabs(v[2]) <= 1e-20f) return false;
  const float s = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
  len = s > 1e-12f ? std::sqrt(s) : std::max({std::fabs(v[0]), std::fabs(v[1]), std::fabs(v[2])});
  for (int c = 0; c < 3; ++c) v[c] /= len;
  return true;
}

int first_point(const int* linepk, int l) { return l == 1 ? 1 : linepk[l - 1] / 1000 + 1; }
int last_point(const int* linepk, int l) { return linepk[l] / 1000; }

}  // namespace

void REVERSEPTS(float (*points)[3], const int& i, const int& j) {
  for (int a = i, b = j; a < b; ++a, --b)
    for (int c = 0; c < 3; ++c) std::swap(points[a][c], points[b][c]);
}

void FRAMETOGLOB(const float& x, const float& y, const float& z, const float* frame,
                 const float* origin, float& X, float& Y, float& Z) {
  X = origin[0] + x * frame[0] + y * frame[3] + z * frame[6];
  Y = origin[1] + x * frame[1] + y * frame[4] + z * frame[7];
  Z = origin[2] + x * frame[2] + y * frame[5] + z * frame[8];
}

void ARCSEGCP(const float* centre, const float& r, const float& s, const float& e,
              const float* frame, float* a, float* q, float* b, int& status) {
  if (r < 1e-4f) {
    for (int c = 0; c < 3; ++c) a[c] = q[c] = b[c] = centre[c];
    return;
  }
  const float ax = r * std::cos(s), ay = r * std::sin(s);
  const float bx = r * std::cos(e), by = r * std::sin(e);
  FRAMETOGLOB(ax, ay, 0.0f, frame, centre, a[0], a[1], a[2]);
  FRAMETOGLOB(bx, by, 0.0f, frame, centre, b[0], b[1], b[2]);
  const float mx = 0.5f * (ax + bx), my = 0.5f * (ay + by);
  const float ml = std::sqrt(mx * mx + my * my);
  if (ml < 1e-5f) {
    status = 1;
    return;
  }
  const float half = 0.5f * std::sqrt((bx - ax) * (bx - ax) + (by - ay) * (by - ay));
  const float t = half * std::tan(0.5f * (e - s));
  FRAMETOGLOB(mx + mx / ml * t, my + my / ml * t, 0.0f, frame, centre, q[0], q[1], q[2]);
  status = 0;
}

int SURFCPIDX(const int& n, const int& i, const int& j) {
  const int nu = 1 + SIPOOL.v[SURFREC[n][3]];
  return SURFREC[n][5] + (i - 1) + (j - 1) * nu;
}

int SURFWTIDX(const int& n, const int& i, const int& j) {
  const int* h = &SIPOOL.v[SURFREC[n][3]];
  if (h[4] < 11) return 0;
  const int nu = h[0] + 1, nv = h[1] + 1, pu = h[2], pv = h[3];
  return SURFREC[n][4] + (nu + pu + 1) + (nv + pv + 1) + (i - 1) + (j - 1) * nu;
}

void MAKEREVSURF(const float* axis, const float (*profile)[3], const int& i1, const int& i2,
                 int& surface, const float& a0, const float& a1, const int& draw) {
  surface = 0;
  const int n = i2 - i1;
  if (n < 1) return;
  const float d = a1 - a0;
  if (!(d > 0.0f)) return;
  const int b = d < 2.3561945f ? 1 : d < 4.712389f ? 2 : 3;
  const int c = 2 * b;
  const float f = d / float(b);
  float w = std::cos(0.5f * f);
  if (w > 1.0f) w = 1.0f;
  if (!(w > 0.0f)) return;
  float dir[3] = {axis[3] - axis[0], axis[4] - axis[1], axis[5] - axis[2]};
  float len = 0.0f;
  if (!unit(dir, len)) {
    kernel_bell();
    kernel_msg(MSG_ZERO_AXIS);
    return;
  }
  const bool closed_v = dist(profile[i1], profile[i2]) < 1e-4f;
  const bool closed_u = std::fabs(d - 2.0f * PI) < 1e-4f;
  const int form = closed_u && closed_v ? 14 : closed_u ? 12 : closed_v ? 13 : 11;
  int nvd = n > 20 ? n : 3 * n;
  if (nvd < 7) nvd = 6;
  const int ncp = (c + 1) * (n + 1);
  const int reals = (c + 4) + (n + 3) + ncp + 4;
  const int nloop = 2 * (8 * c + nvd) + 1;
  int ext = 0;
  if (NSURF + 1 > SURFCAP) {
    EXTSURF(1, ext);
    kernel_bell();
    kernel_msg(MSG_SURF_TABLE_FULL);
    return;
  }
  bool room = SIPOOL.n + 5 <= SIPOOL.cap;
  if (!room) EXTSURFINT(5, ext);
  if (room && SRPOOL.n + reals > SRPOOL.cap) EXTSURFREAL(reals, ext), room = false;
  if (room && SCPXYZ.n + ncp > SCPXYZ.cap) EXTSURFCP(ncp, ext), room = false;
  if (room && SLOOP.n + 1 > SLOOP.cap) EXTTRIMLOOP(1, ext), room = false;
  if (room && SLPXYZ.n + nloop > SLPXYZ.cap) EXTTRIMPT(nloop, ext), room = false;
  if (!room) {
    kernel_bell();
    kernel_msg(MSG_POOL_FULL);
    return;
  }
  const int s = new_surface_record(4 * c + 1000 * nvd);
  for (int v : {c, n, 2, 1, form}) SIPOOL.v[++SIPOOL.n] = v;
  // u knots: one unit per arc, double inner knots.
  for (int k = 0; k < 3; ++k) SRPOOL.v[++SRPOOL.n] = 0.0f;
  for (int k = 1; k < b; ++k) SRPOOL.v[++SRPOOL.n] = float(k), SRPOOL.v[++SRPOOL.n] = float(k);
  for (int k = 0; k < 3; ++k) SRPOOL.v[++SRPOOL.n] = float(b);
  // v knots: chord lengths of the profile.
  std::vector<float> knots(std::size_t(n) + 4), wts(std::size_t(n) + 2), x(std::size_t(n) + 2),
      y(std::size_t(n) + 2), z(std::size_t(n) + 2);
  int nn = 0, deg = 0;
  float first = 0.0f, last = 0.0f;
  CHORDPARAMS(profile, i1, i2, nn, deg, knots.data(), wts.data(), x.data(), y.data(), z.data(), first, last);
  for (int k = 1; k <= n + 3; ++k) SRPOOL.v[++SRPOOL.n] = knots[std::size_t(k)];
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= c; ++i) SRPOOL.v[++SRPOOL.n] = i % 2 ? w : 1.0f;
  for (float v : {0.0f, float(b), first, last}) SRPOOL.v[++SRPOOL.n] = v;
  // Control points, row by row.
  for (int j = i1; j <= i2; ++j) {
    const float* p = profile[j];
    float op[3] = {p[0] - axis[0], p[1] - axis[1], p[2] - axis[2]};
    const float t = op[0] * dir[0] + op[1] * dir[1] + op[2] * dir[2];
    float h[3], r[3];
    for (int k = 0; k < 3; ++k) h[k] = axis[k] + t * dir[k], r[k] = p[k] - h[k];
    float rl = 0.0f;
    const bool nonzero = unit(r, rl);
    auto put = [](const float* q) {
      ++SCPXYZ.n;
      for (int k = 0; k < 3; ++k) SCPXYZ.v[SCPXYZ.n][k] = q[k];
    };
    if (!nonzero || rl < 1e-4f) {
      for (int i = 0; i <= c; ++i) put(nonzero ? h : p);
      continue;
    }
    float frame[9] = {r[0], r[1], r[2], dir[1] * r[2] - dir[2] * r[1], dir[2] * r[0] - dir[0] * r[2],
                      dir[0] * r[1] - dir[1] * r[0], dir[0], dir[1], dir[2]};
    for (int k = 1; k <= b; ++k) {
      const float sk = a0 + float(k - 1) * f;
      const float ek = k == b ? a1 : a0 + float(k) * f;
      float A[3], Q[3], B[3];
      int status = 0;
      ARCSEGCP(h, rl, sk, ek, frame, A, Q, B, status);
      if (k == 1) put(A);
      put(Q);
      put(B);
    }
  }
  // The outline as the surface's loop.
  LOADCURSURF(s);
  std::vector<float> outline(3 * std::size_t(nloop + 1));
  auto* pts = reinterpret_cast<float(*)[3]>(outline.data());
  const int su = 8 * c, none = -1;
  SURFOUTLINE(s, su, nvd, none, pts);
  for (int k = 1; k <= nloop; ++k) {
    ++SLPXYZ.n;
    for (int q = 0; q < 3; ++q) SLPXYZ.v[SLPXYZ.n][q] = pts[k][q];
  }
  SLOOP.v[++SLOOP.n] = SLPXYZ.n;
  surface = s;
  if (draw == 1) {
    int sn = s;
    const int mode = 2;
    DRAWSURF(sn, su, nvd, CURPART, mode);
    redraw_graphics();
  }
}

void chain_line_points(float (*profile)[3], int& count, const int* linepk,
                       const float (*linexyz)[3], int l) {
  const int f = first_point(linepk, l), e = last_point(linepk, l);
  bool forward = true;
  if (count > 0) {
    const float* p1 = profile[1];
    const float* pc = profile[count];
    const float d1 = dist(p1, linexyz[f]), d2 = dist(pc, linexyz[f]);
    const float d3 = dist(p1, linexyz[e]), d4 = dist(pc, linexyz[e]);
    if (d1 < d2 && d1 < d3 && d1 < d4) {
      REVERSEPTS(profile, 1, count);
    } else if (d3 < d1 && d3 < d2 && d3 < d4) {
      REVERSEPTS(profile, 1, count);
      forward = false;
    } else if (d4 < d1 && d4 < d2 && d4 < d3) {
      forward = false;
    }
  }
  for (int k = 0; k <= e - f; ++k) {
    const float* q = linexyz[forward ? f + k : e - k];
    ++count;
    for (int c = 0; c < 3; ++c) profile[count][c] = q[c];
  }
}

void REVOLVESURF(const int* linepk, const float (*linexyz)[3], const int* nodeid,
                 const float (*nodxyz)[3], const int (*elemrec)[10]) {
  if (CURPART < 1 || CURPART > NPART) {
    kernel_bell();
    kernel_msg(MSG_NO_CURRENT_PART);
    kernel_msg(MSG_READY);
    return;
  }
  begin_highlight();
  IHILITE = 1;
  auto finish = [] {
    end_highlight();
    redraw_graphics();
    IHILITE = 0;
    kernel_msg(MSG_READY);
  };
  std::vector<int> list(std::size_t(std::max(NLINE, 1)) + 1, 0);
  std::vector<float> buffer(3 * std::size_t(PROFILE_MAX + 2));
  auto* profile = reinterpret_cast<float(*)[3]>(buffer.data());
  float axis[6];
  auto draw_axis = [&] {
    const float ends[3][3] = {{0, 0, 0}, {axis[0], axis[1], axis[2]}, {axis[3], axis[4], axis[5]}};
    set_colour(15);
    DRAWLNDIR(ends, 1, 2);
    redraw_graphics();
  };
  for (;;) {  // axis
    kernel_msg(MSG_AXIS_PROMPT);
    int count = 0;
    IDRAW = 2;
    SELLINES(linepk, linexyz, nodeid, nodxyz, elemrec, count, list.data());
    IDRAW = -1;
    if (count <= 0) {
      end_highlight();
      redraw_graphics();
      IHILITE = 0;
      return;
    }
    const int al = list[0];
    if (al < 1 || al > NLINE) {
      kernel_bell();
      kernel_msg(MSG_NO_LINE);
      continue;
    }
    for (int c = 0; c < 3; ++c) {
      axis[c] = linexyz[first_point(linepk, al)][c];
      axis[3 + c] = linexyz[last_point(linepk, al)][c];
    }
    draw_axis();
    bool back_to_axis = false;
    for (;;) {  // profile kind
      {
        // Closes a point dialog left open.
        IDRAW = -2;
        int node = 0, code = 0, how = 0, mode = 0;
        float p[3] = {0, 0, 0};
        ask_grid_point_f(node, p, code, how, mode);
        IDRAW = -1;
      }
      int count = 0;
      kernel_msg(MSG_PROFILE_KIND);
      IPICKST[1] = IPICKST[2] = 0;
      int kind = 1;
      draw_menu_f(PROFILE_MENU, kind);
      IPICKST[1] = IPICKST[2] = 1;
      if (kind == 3) {
        kernel_bell();
        kernel_msg(MSG_NOT_OFFERED);
        continue;
      }
      if (kind != 1 && kind != 2) {
        finish();
        return;
      }
      kernel_msg(MSG_SELECT_LINES);
      int nsel = 0;
      IDRAW = kind == 1 ? 2 : 1;
      SELLINES(linepk, linexyz, nodeid, nodxyz, elemrec, nsel, list.data());
      IDRAW = -1;
      redraw_graphics();
      if (nsel <= 0) {
        finish();
        return;
      }
      bool too_long = false;
      for (int k = 0; k < (kind == 1 ? 1 : nsel); ++k) {
        const int l = list[std::size_t(k)];
        if (l < 1 || l > NLINE) {
          kernel_bell();
          kernel_msg(MSG_NO_LINE);
          back_to_axis = true;
          break;
        }
        if (count + last_point(linepk, l) - first_point(linepk, l) + 1 > PROFILE_MAX) {
          kernel_bell();
          kernel_msg(MSG_PROFILE_TOO_LONG);
          too_long = true;
          break;
        }
        const int before = count;
        chain_line_points(profile, count, linepk, linexyz, l);
        set_colour(15);
        DRAWPOLYLINE(profile, before == 0 ? 1 : before, count);
        redraw_graphics();
      }
      if (back_to_axis) break;
      if (too_long) continue;
      // Angles.
      kernel_msg(MSG_ANGLES_PROMPT);
      static const char title[] = "ANGLE";
      static const char labels[] = "START:  END:    ";
      const int types[2] = {1, 1};
      int ints[2] = {0, 0};
      float vals[2] = {0.0f, 360.0f};
      char texts[48] = {};
      int answer = 3;
      ask_values_f(title, int(sizeof title - 1), labels, 8, 2, ints, vals, texts, 24, types, answer);
      if (answer == 2) {
        end_highlight();
        redraw_graphics();
        begin_highlight();
        draw_axis();
        continue;
      }
      if (answer != 1) {
        finish();
        return;
      }
      float a = vals[0] >= 1e-5f ? vals[0] : 0.0f;
      float e = vals[1] >= 1e-5f ? vals[1] : 360.0f;
      if (a > 360.0001f || e > 360.0001f || !(a < e)) {
        kernel_msg(MSG_BAD_ANGLES);
        finish();
        return;
      }
      if (a > 360.0f)
        a = 360.0f;
      else if (e > 360.0f)
        e = 360.0f;
      const float r0 = a * (PI / 180.0f), r1 = e * (PI / 180.0f);
      int s = 0;
      const int one = 1, none = 0;
      if (std::fabs(r1 - r0 - 2.0f * PI) < 1e-4f) {
        const float half = PI, full = 2.0f * PI, zero = 0.0f;
        MAKEREVSURF(axis, profile, one, count, s, zero, half, none);
        if (s > 0) MAKEREVSURF(axis, profile, one, count, s, half, full, none);
      } else {
        MAKEREVSURF(axis, profile, one, count, s, r0, r1, none);
      }
      if (s > 0) {
        SETPARTCOLOR(CURPART);
        end_highlight();
        const int zero = 0, mode = 2;
        open_struct(1000 + CURPART);
        DRAWSURF(s, zero, zero, CURPART, mode);
        close_struct();
        DRAWPART(CURPART, mode);
        redraw_graphics();
        IHILITE = 0;
        kernel_msg(MSG_READY);
        return;
      }
      finish();
      return;
    }
  }
}
