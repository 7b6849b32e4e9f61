#include "model/model_services.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "analysis/standins_frame.h"
#include "base/defaults.h"
#include "base/messages.h"
#include "base/picks.h"
#include "base/busy.h"
#include "base/view.h"
#include "analysis/analysis_setup.h"
#include "dieface/standins_frame.h"
#include "edit/local_frames.h"
#include "edit/kernel_neighbours.h"
#include "edit/standins_frame.h"
#include "geometry/lcs_table.h"
#include "graphics/graphics.h"
#include "graphics/standins_frame.h"
#include "model/db_tables.h"
#include "model/kernel_utils.h"
#include "model/set_records.h"
#include "model/store.h"

float MODELMIN[3], MODELMAX[3];
int STROKESGN = 2;
BeadNameTable BEADNAMES;

int get_lcs_count() { return NLCS; }

int get_lcs(int i, int& id, float* origin, float* axis1, float* axis2) {
  if (i < 0 || i >= NLCS || i >= LCS_MAX) return -1;
  const int k = i + 1;
  id = LCSID[k];
  for (int c = 0; c < 3; ++c) {
    origin[c] = LCSORG[k][c];
    axis1[c] = LCSZPT[k][c];
    axis2[c] = LCSXPT[k][c];
  }
  return 1;
}

int add_lcs(int id, const float* origin, const float* axis1, const float* axis2) {
  // The rows hold LCS_MAX systems: a further one is refused.
  if (NLCS < 0) NLCS = 0;
  if (NLCS >= LCS_MAX) return -1;
  if (id < 0) id = LCSMAXID + 1;
  const int k = NLCS + 1;
  LCSID[k] = id;
  LCSKIND[k] = 1;
  for (int c = 0; c < 3; ++c) {
    LCSORG[k][c] = origin[c];
    LCSZPT[k][c] = axis1[c];
    LCSXPT[k][c] = axis2[c];
  }
  NLCS = k;
  ACTLCS = NLCS;
  LCSMAXID = std::max(LCSMAXID, id);
  SETLCSMATRIX();
  return k - 1;
}

void get_model_extent(float* minimum, float* maximum) {
  std::memcpy(minimum, MODELMIN, sizeof MODELMIN);
  std::memcpy(maximum, MODELMAX, sizeof MODELMAX);
}

namespace {
void take(const float* p, float* lo, float* hi) {
  for (int c = 0; c < 3; ++c) {
    lo[c] = std::min(lo[c], p[c]);
    hi[c] = std::max(hi[c], p[c]);
  }
}
}  // namespace

void update_model_extent() {
  // The extent starts at +-10000 on every axis (as the model layer always
  // did): a model wholly beyond it keeps the start value on that side.
  float lo[3] = {10000.0f, 10000.0f, 10000.0f}, hi[3] = {-10000.0f, -10000.0f, -10000.0f};
  const int nlpt = std::clamp(NLPT, 0, LPT_SLOTS);
  for (int i = 1; i <= nlpt; ++i) take(LINEXYZ[i], lo, hi);
  const int nsurf = std::clamp(NSURF, 0, SURF_SLOTS);
  for (int s = 1; s <= nsurf; ++s) {
    const int* r = SURFREC[s];
    if (r[1] == 0) continue;
    const int ip = r[3];
    if (ip >= 1 && ip + 1 <= SIPOOL.n) {
      const int ncp = (SIPOOL.v[ip] + 1) * (SIPOOL.v[ip + 1] + 1);
      const int first = r[5];
      for (int j = 0; j < ncp; ++j) {
        const int q = first + j;
        if (q >= 1 && q <= SCPXYZ.n) take(SCPXYZ.v[q], lo, hi);
      }
    }
    // Model-space loops: all of them, only the first while the trim/mesh
    // state is negative.
    int nloop = r[6];
    const int loop0 = r[7];
    if (nloop <= 0 || loop0 < 1) continue;
    int model_loops = (nloop + 1) / 2;
    if (r[9] < 0) model_loops = std::min(model_loops, 1);
    int start = loop0 > 1 ? SLOOP.v[loop0 - 1] + 1 : 1;
    for (int l = 0; l < model_loops; ++l) {
      const int li = loop0 + l;
      if (li < 1 || li > SLOOP.n) break;
      const int end = SLOOP.v[li];
      for (int q = start; q <= end && q <= SLPXYZ.n; ++q)
        if (q >= 1) take(SLPXYZ.v[q], lo, hi);
      start = end + 1;
    }
  }
  const int nn = std::clamp(NNODE, 0, NODE_SLOTS);
  for (int i = 1; i <= nn; ++i) take(NODXYZ[i], lo, hi);
  for (int c = 0; c < 3; ++c) {
    if (!(lo[c] < hi[c])) lo[c] = hi[c] = 0.0f;
    MODELMIN[c] = lo[c];
    MODELMAX[c] = hi[c];
  }
}

void compute_model_box() { update_model_extent(); }

void get_stroke_dir(float* v) {
  v[0] = v[1] = v[2] = 0.0f;
  const int axis = ISTROKE == 1 ? 0 : ISTROKE == 2 ? 1 : 2;
  v[axis] = STROKESGN == 2 ? 1.0f : -1.0f;
}

void copy_view_axes(float* x, float* y, float* z) {
  std::memcpy(x, VIEWAXES[0], 3 * sizeof(float));
  std::memcpy(y, VIEWAXES[1], 3 * sizeof(float));
  std::memcpy(z, VIEWAXES[2], 3 * sizeof(float));
}

namespace {
void lcs_dirs(const float* origin, const float* a1, const float* a2, float* x, float* z) {
  float v[3];
  for (int c = 0; c < 3; ++c) x[c] = a1[c] - origin[c], v[c] = a2[c] - origin[c];
  CROSSPROD(x, v, z);
  int status = 0;
  float length = 0.0f;
  UNITVEC(z, status, length);
}
}  // namespace

void pt_global_to_local(float* p, const float* origin, const float* axis1, const float* axis2) {
  float x[3], z[3];
  lcs_dirs(origin, axis1, axis2, x, z);
  const int mode = 1;
  TRANSLCS(mode, p, x, axis2, z, origin);
}

void pt_local_to_global(float* p, const float* origin, const float* axis1, const float* axis2) {
  float x[3], z[3];
  lcs_dirs(origin, axis1, axis2, x, z);
  const int mode = 2;
  TRANSLCS(mode, p, x, axis2, z, origin);
}

void project_pt_to_view2(const float* p, float* out) { project_to_view(p, out[0], out[1]); }

void view_to_model_vec(const float* v, float* out) {
  // The axes are orthonormal rows: the inverse is the transpose.
  for (int c = 0; c < 3; ++c)
    out[c] = v[0] * VIEWAXES[0][c] + v[1] * VIEWAXES[1][c] + v[2] * VIEWAXES[2][c];
}

void pixel_to_model_pt(float x, float y, float* out) {
  float vx = 0.0f, vy = 0.0f;
  pixel_to_view(x, y, vx, vy);
  const float v[3] = {vx, vy, 0.0f};
  view_to_model_vec(v, out);
}

const char* get_bead_name(int id) {
  static char name[11];
  name[0] = 0;
  const int n = std::clamp(BEADNAMES.count, 0, BEADNAME_MAX);
  for (int i = 0; i < n; ++i) {
    if (BEADNAMES.id[i] != id) continue;
    std::memcpy(name, BEADNAMES.name[i], 10);
    name[10] = 0;
    break;
  }
  return name;
}

void close_highlight();

int input_point(float* point, int highlight, int* status) {
  if (highlight == 1) {
    reset_highlight();
    begin_highlight();
  }
  int code = -1;
  for (;;) {
    // Mode 5: the panel shows the start point and closes after one answer.
    int node = 0, how = 0, mode = 5;
    code = 0;
    pick_workplane_point(node, point, code, how, mode);
    if (code != -2) break;
    ring_bell();
    print_msg(101155, "");
  }
  if (highlight == 1) close_highlight();
  if (status) *status = code;
  redraw_graphics();
  return code == -1 ? 0 : 1;
}

void view_pt_to_pixel2(const float* view, float* out) { view_to_pixel(view[0], view[1], out[0], out[1]); }

void model_pt_to_screen(const float* p, float* out) {
  float v[2];
  project_pt_to_view2(p, v);
  float px = 0.0f, py = 0.0f;
  view_to_pixel(v[0], v[1], px, py);
  int x = 0, y = 0, w = 0, h = 0;
  get_view_rect(x, y, w, h);
  const float local[2] = {px, float(h) - py};
  view_to_screen(local, out);
}

KernelWrapTargets KERNELWRAPTARGETS = {DFEKERN1, DFEKERN2, DFEKERN3, LINEMESHAUX};

void mesh_kernel_wrap1(int& a1, int& a2, int& a3, int& a4, int& a5) {
  KERNELWRAPTARGETS.kern1(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, a1, a2, a3, a4, a5);
}

void mesh_kernel_wrap2(int& a1) { KERNELWRAPTARGETS.kern2(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, a1); }

void mesh_kernel_wrap3(int& a1, const float* p1, const float* p2) {
  float v1[2], v2[2];
  project_pt_to_view2(p1, v1);
  project_pt_to_view2(p2, v2);
  KERNELWRAPTARGETS.kern3(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, a1, v1, v2);
}

void line_mesh_wrap(int* list, int& value) { KERNELWRAPTARGETS.line_mesh_aux(list, value); }
