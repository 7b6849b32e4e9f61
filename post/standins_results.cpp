// Stand-ins of the result display for the frame drawing, the dynamic
// viewing and the fringe drawing of the graphics layer. No result file can
// be read yet: the result model and the frame models are whatever was put
// in RESULTMODEL and RESULTFRAMES, the fills draw the polygon flat in the
// colour of its mean value, and the readers leave the model as it is.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/messages.h"
#include "graphics/primitives.h"
#include "model/store.h"
#include "post/results_display.h"
#include "graphics/structures.h"

ResultModel* RESULTMODEL = nullptr;
ResultSettings RESULTSETTINGS;
ResultModel* RESULTFRAMES[2 * RESULT_SEQUENCE + 1] = {};
float FRINGEMIN = 0, FRINGEMAX = 1;
float RESMIN = 0, RESMAX = 1;
int ALTFILL = 0;
int RESULTCOMPONENT = 0;
int RESULTVALUECOUNT = 0;
int FRINGECUT = -1;
int NOFILLMODE = 0;
char RESULTTITLE[2][80] = {};
void (*FRINGEFILLTRACE)(const char*, int, const float*, const float*) = nullptr;

float* nodal_result_values() {
  if (!WORK4M) return nullptr;
  return reinterpret_cast<float*>(WORK4M + 1000000);
}

int post_viewer_active() { return 0; }

namespace {

// The colour of a value: the palette entries 1..14 over the displayed range.
int value_colour(float v) {
  const float range = FRINGEMAX - FRINGEMIN;
  if (!(range > 1e-7f)) return 1;
  int c = 1 + int((v - FRINGEMIN) / range * 13.0f);
  return std::clamp(c, 1, 14);
}

void flat_fill(const char* name, int n, const float* xyz, const float* values) {
  if (FRINGEFILLTRACE) FRINGEFILLTRACE(name, n, xyz, values);
  float mean = 0;
  for (int i = 0; i < n; ++i) mean += values[i];
  mean /= float(n > 0 ? n : 1);
  const int c = value_colour(mean);
  set_colour(c);
  fill_polygon(n, xyz);
}

}  // namespace

void fill_fringe_bands(const int& n, const float* xyz, const float* values, const float*,
                       const int&, const float&, const float*, const int*) {
  flat_fill("fill_fringe_bands", n, xyz, values);
}

void fill_fringe_ref(const int& n, const float* xyz, const float* values, const float*,
                     const float*, const int&, const float&, const float*, const int*) {
  flat_fill("fill_fringe_ref", n, xyz, values);
}

void fill_fringe_alt(const int& n, const float* xyz, const float* values, const float*) {
  flat_fill("fill_fringe_alt", n, xyz, values);
}

void fill_result_polygon(const int& n, const float* xyz, const float* rgb, const void*,
                         const float*) {
  if (FRINGEFILLTRACE) FRINGEFILLTRACE("fill_result_polygon", n, xyz, nullptr);
  if (gfx_gl_ready()) glColor3f(rgb[0], rgb[1], rgb[2]);
  GLCOLCUR[0] = -1;
  fill_polygon(n, xyz);
}

void draw_poly_mirrored(const int& n, const float* xyz) {
  if (FRINGEFILLTRACE) FRINGEFILLTRACE("draw_poly_mirrored", n, xyz, nullptr);
  polygon_outline(n, xyz);
}


void set_gl_color_index(const int& c) {
  if (gfx_gl_ready() && c >= 0 && c < 260) glColor3f(COLRGB[0][c], COLRGB[1][c], COLRGB[2][c]);
  GLCOLCUR[0] = -1;
}

// Frames: the models in RESULTFRAMES are the frames; nothing is read.
void draw_result_frame() {}
void advance_frame_state(const int& frame, int& status) {
  status = frame >= 0 && frame <= 2 * RESULT_SEQUENCE && RESULTFRAMES[frame] ? 0 : 1;
}
void reload_result_geometry() {}
void read_initial_result_state(const int&) {}
void read_result_state(const int&) {}
void compute_section_distances() {}
void mark_state_elements(const int&) {}
void build_result_faces() {}
void build_result_face_lists() {}
void refresh_result_normals() {}
void reread_result_elements() {}
void negate_floats(float* values, const int& count) {
  for (int i = 0; i < count; ++i) values[i] = -values[i];
}
float get_deform_scale() { return 1.0f; }
void post_result_triad() {}

namespace {
void take_frames(ResultModel** frames, const int& count, float& vmin, float& vmax) {
  vmin = 1e30f;
  vmax = -1e30f;
  for (int k = 0; k < count && k <= 2 * RESULT_SEQUENCE; ++k) {
    frames[k] = RESULTFRAMES[k];
    if (!frames[k]) continue;
    result_value_range(frames[k]);
    vmin = std::min(vmin, frames[k]->vmin);
    vmax = std::max(vmax, frames[k]->vmax);
  }
}
}  // namespace

void build_state_frames(ResultModel** frames, const int& count, float& vmin, float& vmax) {
  take_frames(frames, count, vmin, vmax);
}
void build_phase_frames(ResultModel** frames, const int& count, float& vmin, float& vmax) {
  take_frames(frames, count, vmin, vmax);
}
void load_phase_table() {}
void free_phase_table() {}
void phase_displacements(const float&) {}

void result_value_range(ResultModel* model) {
  if (!model) return;
  float lo = 1e30f, hi = -1e30f;
  for (int f = 0; f < model->nface; ++f) {
    const int* face = model->faces[f];
    const int set = face[1] == 4 ? 0 : 1;
    if (!model->values[set]) continue;
    for (int k = 0; k < face[2] && k < RESULT_FACE_CORNERS; ++k) {
      const float v = model->values[set][face[3 + k]];
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
  }
  model->vmin = lo;
  model->vmax = hi;
}

void compute_fringe_levels(const float& vmin, const float& vmax, const int& n, float* levels,
                           float* refs) {
  const int m = n > 0 ? n : 10;
  for (int i = 0; i <= m; ++i) levels[i] = vmax - (vmax - vmin) * float(i) / float(m);
  for (int i = 0; i < 5; ++i) refs[i] = vmin + (vmax - vmin) * float(i) / 4.0f;
}

void free_result_mesh() {}
void free_result_arrays() {}
void free_frame_values() {}

