#include "app/utilities/work_grid.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/messages.h"
#include "graphics/scene.h"
#include "edit/local_frames.h"
#include "graphics/overlays.h"
#include "graphics/primitives.h"
#include "graphics/structures.h"
#include "graphics/view_state.h"
#include "model/kernel_utils.h"
#include "model/model_services.h"

WorkGrid WORKGRID = {10.0f, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1},
                     {-20, -20, -500}, {1000, 1000, 500}, {1000, 1000, 500}, {-20, -20, -500},
                     -1, 0, 0, 0};
int WORKPLANESHOWN = 0;

namespace {

constexpr int MSG_NO_SUCH_LCS = 104318;

// The two in-plane axes of each plane (x 0, y 1, z 2 of grid coordinates).
constexpr int PLANE_AXES[3][2] = {{0, 1}, {1, 2}, {0, 2}};

void set3(float* d, float a, float b, float c) {
  d[0] = a;
  d[1] = b;
  d[2] = c;
}

// The view's screen X, screen Y and viewing axes, normalised; -1 when one
// of them has no length.
int get_view_axes(double axes[3][3]) {
  for (int a = 0; a < 3; ++a) {
    double len = 0.0;
    for (int c = 0; c < 3; ++c) len += double(VIEWAXES[a][c]) * VIEWAXES[a][c];
    len = std::sqrt(len);
    if (len < 1e-6) return -1;
    for (int c = 0; c < 3; ++c) axes[a][c] = VIEWAXES[a][c] / len;
  }
  return 1;
}

void view_frame() {
  std::memcpy(WORKGRID.origin, VIEWCTR, sizeof WORKGRID.origin);
  double axes[3][3];
  if (get_view_axes(axes) != 1) {
    set3(WORKGRID.u, 1, 0, 0);
    set3(WORKGRID.v, 0, 1, 0);
    set3(WORKGRID.w, 0, 0, 1);
    return;
  }
  for (int c = 0; c < 3; ++c) {
    WORKGRID.u[c] = float(axes[0][c]);
    WORKGRID.v[c] = float(axes[1][c]);
    WORKGRID.w[c] = float(axes[2][c]);
  }
}

void global_frame() {
  set3(WORKGRID.origin, 0, 0, 0);
  set3(WORKGRID.u, 1, 0, 0);
  set3(WORKGRID.v, 0, 1, 0);
  set3(WORKGRID.w, 0, 0, 1);
}

// One pixel at a model point (grid dots).
void draw_pixel_dot(const float* p) {
  begin_primitive(GL_POINTS);
  if (gfx_gl_ready()) glVertex3fv(p);
}

void delete_grid_struct() {
  delete_struct(STRUCT_GRID);
  WORKGRID.built = 0;
}

void rebuild_if_shown() {
  if (WORKGRID.built) delete_grid_struct();
  if (WORKPLANESHOWN) {
    build_work_grid();
    redraw_graphics();
  }
}

}  // namespace

void grid_transform(int mode, float* p) {
  TRANSLCS(mode, p, WORKGRID.u, WORKGRID.v, WORKGRID.w, WORKGRID.origin);
}

int intersect_ray_plane(const double* point, const double* dir, const double* plane_point,
                        const double* normal, double* out) {
  const double len = std::sqrt(dir[0] * dir[0] + dir[1] * dir[1] + dir[2] * dir[2]);
  const double dn = dir[0] * normal[0] + dir[1] * normal[1] + dir[2] * normal[2];
  if (len < 1e-6 || std::fabs(dn) <= 1e-6) return -1;
  double t = 0.0;
  for (int c = 0; c < 3; ++c) t += (plane_point[c] - point[c]) * normal[c];
  t /= dn;
  for (int c = 0; c < 3; ++c) out[c] = point[c] + t * dir[c];
  return 0;
}

void grid_range_from_model() {
  float lo[3], hi[3];
  update_model_extent();
  get_model_extent(lo, hi);
  for (int c = 0; c < 3; ++c) {
    WORKGRID.user_min[c] = lo[c];
    WORKGRID.user_max[c] = hi[c];
    if (lo[c] >= hi[c]) {
      WORKGRID.user_min[c] = c < 2 ? -20.0f : -500.0f;
      WORKGRID.user_max[c] = c < 2 ? 1000.0f : 500.0f;
    }
  }
}

void reset_work_grid() {
  WORKGRID.spacing = 10.0f;
  global_frame();
  grid_range_from_model();
  WORKGRID.plane = 0;
  WORKGRID.built = 0;
  WORKGRID.show_points = 0;
  WORKGRID.frame = -1;
}

namespace {

// The working box from the user range and the frame.
void working_box() {
  WorkGrid& g = WORKGRID;
  std::memcpy(g.work_min, g.user_min, sizeof g.work_min);
  std::memcpy(g.work_max, g.user_max, sizeof g.work_max);
  if (g.frame > 0) {
    float a[3], b[3];
    std::memcpy(a, g.user_min, sizeof a);
    std::memcpy(b, g.user_max, sizeof b);
    grid_transform(1, a);
    grid_transform(1, b);
    for (int c = 0; c < 3; ++c) {
      const float centre = (a[c] + b[c]) / 2.0f;
      const float half = std::max(std::fabs(a[c] - b[c]) / 2.0f, 500.0f);
      g.work_min[c] = centre - half;
      g.work_max[c] = centre + half;
    }
  } else if (g.frame == -1) {
    const float w = VIEWWIN[1] - VIEWWIN[0], h = VIEWWIN[3] - VIEWWIN[2];
    set3(g.work_max, 0.45f * w, 0.45f * h, 500.0f);
    set3(g.work_min, -0.45f * w, -0.45f * h, -500.0f);
  }
}

struct DotAxis {
  double start, step;
  long long n;
};

DotAxis dot_axis(int c) {
  const double s = WORKGRID.spacing;
  const double lo = WORKGRID.work_min[c], hi = WORKGRID.work_max[c];
  DotAxis d{0.0, s, 0};
  if (!(s > 0.0)) return d;
  d.start = std::trunc((lo + s / 2.0) / s) * s;
  const double n = std::trunc(std::fabs(hi - lo) / s);
  // Counts beyond what any view could show are held at a large bound.
  d.n = n > 1e12 ? (long long)1e12 : (long long)n;
  if (!(hi - lo > 0.0)) d.step = -s;
  return d;
}

}  // namespace

void grid_dot_counts(long long& n1, long long& n2) {
  working_box();
  n1 = dot_axis(PLANE_AXES[WORKGRID.plane][0]).n;
  n2 = dot_axis(PLANE_AXES[WORKGRID.plane][1]).n;
}

void build_work_grid() {
  WorkGrid& g = WORKGRID;
  if (g.built) return;
  const int highlight_open = HLSTATE;
  if (highlight_open) close_highlight();
  reset_grid_overlay();
  glSetStructureSpace(1);  // model space
  const int white = 15;
  set_colour(white);
  working_box();
  const int a1 = PLANE_AXES[g.plane][0], a2 = PLANE_AXES[g.plane][1];
  float frame[5][3] = {};
  const float corners[5][2] = {{g.work_min[a1], g.work_min[a2]},
                               {g.work_max[a1], g.work_min[a2]},
                               {g.work_max[a1], g.work_max[a2]},
                               {g.work_min[a1], g.work_max[a2]},
                               {g.work_min[a1], g.work_min[a2]}};
  for (int k = 0; k < 5; ++k) {
    frame[k][a1] = corners[k][0];
    frame[k][a2] = corners[k][1];
    grid_transform(2, frame[k]);
  }
  const int five = 5;
  polyline(five, &frame[0][0]);
  if (g.show_points) {
    const DotAxis d1 = dot_axis(a1), d2 = dot_axis(a2);
    // A grid too fine to show as dots is drawn as its frame alone.
    if (d1.n > 0 && d2.n > 0 && d1.n <= GRID_DOT_CAP / d2.n) {
      for (long long i = 0; i < d1.n; ++i)
        for (long long j = 0; j < d2.n; ++j) {
          float p[3] = {0, 0, 0};
          p[a1] = float(d1.start + double(i) * d1.step);
          p[a2] = float(d2.start + double(j) * d2.step);
          grid_transform(2, p);
          draw_pixel_dot(p);
        }
      end_primitive();
    }
  }
  close_struct();
  post_struct(STRUCT_GRID);
  if (highlight_open) open_highlight();
  g.built = 1;
}

void show_work_plane() {
  if (WORKPLANESHOWN) return;
  if (!WORKGRID.built) build_work_grid();
  WORKPLANESHOWN = 1;
  redraw_graphics();
}

void hide_work_plane() {
  if (WORKGRID.built) {
    unpost_struct(STRUCT_GRID);
    delete_grid_struct();
  }
  if (WORKPLANESHOWN) {
    WORKPLANESHOWN = 0;
    redraw_graphics();
  }
}

void set_grid_points(int flag) {
  if (flag == WORKGRID.show_points) return;
  WORKGRID.show_points = flag;
  rebuild_if_shown();
}

void refresh_work_grid() {
  grid_range_from_model();
  if (WORKGRID.frame == -1) view_frame();
  rebuild_if_shown();
}

void set_grid_frame_lcs(int n) {
  if (n > 0) {
    int id = 0;
    float o[3], pw[3], pu[3];
    if (n > get_lcs_count() || get_lcs(n - 1, id, o, pw, pu) != 1) {
      print_msg(MSG_NO_SUCH_LCS, "");
      return;
    }
    WORKGRID.frame = n;
    std::memcpy(WORKGRID.origin, o, sizeof o);
    int status = 0;
    float length = 0.0f;
    for (int c = 0; c < 3; ++c) {
      WORKGRID.u[c] = pu[c] - o[c];
      WORKGRID.w[c] = pw[c] - o[c];
    }
    UNITVEC(WORKGRID.u, status, length);
    UNITVEC(WORKGRID.w, status, length);
    CROSSPROD(WORKGRID.w, WORKGRID.u, WORKGRID.v);
  } else if (n == 0) {
    WORKGRID.frame = 0;
    global_frame();
  } else {
    WORKGRID.frame = -1;
    view_frame();
  }
}

int grid_point_from_screen(float x, float y, float* point, int snap) {
  double axes[3][3];
  if (get_view_axes(axes) != 1) return -1;
  double start[3], origin[3], normal[3], hit[3];
  const float* n = WORKGRID.plane == 0 ? WORKGRID.w : WORKGRID.plane == 1 ? WORKGRID.u : WORKGRID.v;
  for (int c = 0; c < 3; ++c) {
    start[c] = x * axes[0][c] + y * axes[1][c];
    origin[c] = WORKGRID.origin[c];
    normal[c] = n[c];
  }
  if (intersect_ray_plane(start, axes[2], origin, normal, hit) != 0) return -1;
  float p[3] = {float(hit[0]), float(hit[1]), float(hit[2])};
  if (snap == 1) {
    const double s = WORKGRID.spacing;
    if (!(s > 0.0)) return -1;
    grid_transform(1, p);
    working_box();
    // Only the two in-plane axes bound a pick: the plane's own offset
    // never lies in the model's range along its normal.
    for (int k = 0; k < 2; ++k) {
      const int c = PLANE_AXES[WORKGRID.plane][k];
      if (p[c] < WORKGRID.work_min[c] || p[c] > WORKGRID.work_max[c]) return -1;
    }
    for (int c = 0; c < 3; ++c) {
      const double v = p[c] / s;
      p[c] = float(std::trunc(v > -0.5 ? v + 0.5 : v - 0.5) * s);
    }
    grid_transform(2, p);
  }
  std::memcpy(point, p, sizeof p);
  return 0;
}
