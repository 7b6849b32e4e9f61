// View state of the parallel projection and its conversions.
#include "graphics/view_state.h"

#include <cmath>
#include <cstring>

#include "base/messages.h"
#include "edit/display_switches.h"
#include "geometry/matrix4.h"
#include "graphics/neighbours.h"
#include "graphics/overlays.h"
#include "graphics/scene.h"
#include "model/db_tables.h"
#include "model/kernel_utils.h"
#include "model/store.h"

float VIEWWIN[4] = {-20.0f, 1000.0f, -20.0f, 1000.0f};
float VIEWMARGIN = 0.0f;
float VIEWAXES[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
float VIEWMAT[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
float TRIADMAT[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
float TRIADWIN[4];
float IDENTMAT[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
float SAVEDVIEW[16];
int VIEWPIX[2];
int WINPIXW[2];
float WINASPECT = 1.0f;

namespace {

float width_px() { return WINPIXW[0] > 0 ? float(WINPIXW[0]) : 1.0f; }
float height_px() { return WINPIXW[1] > 0 ? float(WINPIXW[1]) : 1.0f; }

// Moves the window so that the projection of c is its middle, keeping its
// size.
void recentre_window_on(const float* c) {
  const float u = dot3f(VIEWAXES[0], c), v = dot3f(VIEWAXES[1], c);
  const float hw = (VIEWWIN[1] - VIEWWIN[0]) / 2, hh = (VIEWWIN[3] - VIEWWIN[2]) / 2;
  VIEWWIN[0] = u - hw;
  VIEWWIN[1] = u + hw;
  VIEWWIN[2] = v - hh;
  VIEWWIN[3] = v + hh;
}

void apply_current_window() { apply_view_change(VIEWWIN[0], VIEWWIN[1], VIEWWIN[2], VIEWWIN[3]); }

// Column-major product r = a b of two 4 x 4 matrices.
void mult_cm(const float* a, const float* b, float* r) {
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += a[k * 4 + row] * b[c * 4 + k];
      r[c * 4 + row] = s;
    }
}

}  // namespace

float dot3f(const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

void normalize3f(float* v) {
  const float len = std::sqrt(dot3f(v, v));
  if (len == 0.0f) return;
  for (int k = 0; k < 3; ++k) v[k] /= len;
}

void init_view_matrices() {
  std::memset(IDENTMAT, 0, sizeof IDENTMAT);
  IDENTMAT[0] = IDENTMAT[5] = IDENTMAT[10] = IDENTMAT[15] = 1.0f;
}

void apply_view_change(const float& xmin, const float& xmax, const float& ymin,
                       const float& ymax) {
  if (xmin == 0.0f && xmax == 0.0f && ymin == 0.0f && ymax == 0.0f) return;
  compute_view_depth();
  build_view_matrices();
}

void build_view_matrices() {
  std::memset(VIEWMAT, 0, sizeof VIEWMAT);
  std::memset(TRIADMAT, 0, sizeof TRIADMAT);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) VIEWMAT[c * 4 + r] = TRIADMAT[c * 4 + r] = VIEWAXES[r][c];
  VIEWMAT[15] = TRIADMAT[15] = 1.0f;
  if (VIEWZNF[1] < 1000.0f) VIEWZNF[1] = 1000.0f;
  TRIADMAT[14] = VIEWZNF[1] - 200.0f;
  const float o[3] = {75.0f, 75.0f, 75.0f};
  TRIADWIN[0] = dot3f(VIEWAXES[0], o) - 100.0f;
  TRIADWIN[1] = TRIADWIN[0] + float(WINPIXW[0]);
  TRIADWIN[2] = dot3f(VIEWAXES[1], o) - 75.0f;
  TRIADWIN[3] = TRIADWIN[2] + float(WINPIXW[1]);
  if (LEGENDON == 1) rebuild_legend();
}

void view_units_per_pixel(float& du, float& dv) {
  du = (VIEWWIN[1] - VIEWWIN[0]) / width_px();
  dv = (VIEWWIN[3] - VIEWWIN[2]) / height_px();
}

void pixel_to_view(float& px, float& py, float& vx, float& vy) {
  const float w = width_px(), h = height_px();
  py = float(WINPIXW[1]) - py;
  vx = VIEWWIN[0] + (VIEWWIN[1] - VIEWWIN[0]) * px / w;
  vy = VIEWWIN[2] + (VIEWWIN[3] - VIEWWIN[2]) * py / h;
}

void view_to_pixel(const float& vx, const float& vy, float& px, float& py) {
  const float dx = VIEWWIN[1] - VIEWWIN[0], dy = VIEWWIN[3] - VIEWWIN[2];
  px = dx != 0.0f ? (vx - VIEWWIN[0]) * float(WINPIXW[0]) / dx : 0.0f;
  py = dy != 0.0f ? (vy - VIEWWIN[2]) * float(WINPIXW[1]) / dy : 0.0f;
}

void project_to_view(const float* p, float& u, float& v) {
  u = dot3f(VIEWAXES[0], p);
  v = dot3f(VIEWAXES[1], p);
}

void view_to_model(const float* v, float* m) {
  // Row-major matrix with rows X, Y, Z.
  float rot[16] = {0};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) rot[4 * r + c] = VIEWAXES[r][c];
  rot[15] = 1.0f;
  float inv[16];
  int ok = 0;
  invert_matrix4(rot, inv, ok);
  if (!ok) {
    // Degenerate axes: the transposed rotation is the best inverse there is.
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) inv[4 * r + c] = rot[4 * c + r];
  }
  for (int r = 0; r < 3; ++r) m[r] = inv[4 * r] * v[0] + inv[4 * r + 1] * v[1] + inv[4 * r + 2] * v[2];
}

void pick_model_point_at(const float& px, const float& py, float* p) {
  const float w = width_px(), h = height_px();
  float vx = VIEWWIN[0] + (VIEWWIN[1] - VIEWWIN[0]) * px / w;
  float vy = VIEWWIN[2] + (VIEWWIN[3] - VIEWWIN[2]) * (float(WINPIXW[1]) - py) / h;
  set_msg_output(0);
  auto near_enough = [&](const float* q) {
    float u = 0, v = 0;
    project_to_view(q, u, v);
    return std::fabs(u - vx) <= 10.0f && std::fabs(v - vy) <= 10.0f;
  };
  float q[3] = {0, 0, 0};
  int status = 0;
  float x = vx, y = vy;
  PICKNODEPT(q, x, y, status);
  if (status == 1 && near_enough(q)) {
    std::memcpy(p, q, sizeof q);
    set_msg_output(1);
    return;
  }
  status = 0;
  x = vx;
  y = vy;
  PICKPOINTPT(q, x, y, status);
  if (status == 1 && near_enough(q)) {
    std::memcpy(p, q, sizeof q);
    set_msg_output(1);
    return;
  }
  const float v[3] = {vx, vy, dot3f(VIEWAXES[2], VIEWCTR)};
  view_to_model(v, p);
  p[2] = VIEWCTR[2];
  set_msg_output(1);
}

void fit_result_view() {
  fit_result_model();
  build_view_matrices();
}

void save_and_recentre_view() {
  std::memcpy(SAVEDVIEW, VIEWWIN, 4 * sizeof(float));
  std::memcpy(SAVEDVIEW + 4, VIEWAXES, 9 * sizeof(float));
  std::memcpy(SAVEDVIEW + 13, VIEWCTR, 3 * sizeof(float));
  recentre_window_on(VIEWCTR);
}

void restore_saved_view() {
  std::memcpy(VIEWWIN, SAVEDVIEW, 4 * sizeof(float));
  std::memcpy(VIEWAXES, SAVEDVIEW + 4, 9 * sizeof(float));
  std::memcpy(VIEWCTR, SAVEDVIEW + 13, 3 * sizeof(float));
}

void turn_std_view(const float& angle, const int& selector) {
  const int k = selector == 1 || selector == 2 ? selector + 1 : 1;
  for (int c = 0; c < 3; ++c) {
    VIEWAXES[0][c] = VIEWTABX[k][c];
    VIEWAXES[1][c] = VIEWTABY[k][c];
    VIEWAXES[2][c] = VIEWTABZ[k][c];
  }
  FITMODEL();
  recentre_window_on(VIEWCTR);
  apply_current_window();
  // VIEWMAT x T(c) x Rz(angle) x T(-c).
  const float* c = VIEWCTR;
  const float cs = std::cos(angle), sn = std::sin(angle);
  float t1[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, c[0], c[1], c[2], 1};
  float rz[16] = {cs, sn, 0, 0, -sn, cs, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  float t2[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -c[0], -c[1], -c[2], 1};
  float a[16], b[16];
  mult_cm(VIEWMAT, t1, a);
  mult_cm(a, rz, b);
  mult_cm(b, t2, VIEWMAT);
  for (int r = 0; r < 3; ++r) {
    for (int col = 0; col < 3; ++col) VIEWAXES[r][col] = VIEWMAT[col * 4 + r];
    int status = 0;
    float len = 0;
    UNITVEC(VIEWAXES[r], status, len);
  }
  recentre_window_on(VIEWCTR);
  apply_current_window();
  redraw_graphics();
}

// Called by the frame's start-up for each of the two groups of view
// matrices: the identity and the view matrices from the view state.
void reset_view_matrices() {
  init_view_matrices();
  build_view_matrices();
}
