// Result frame drawing and stepping.
#include "graphics/result_frames.h"

#include <GL/gl.h>

#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "graphics/overlays.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "graphics/structures.h"
#include "graphics/text_fonts.h"
#include "graphics/view_state.h"
#include "model/store.h"
#include "post/results_display.h"
#include "post/standins_frame.h"

int RESULTFRAME = 0;
int RESULTSTEPSTATE = 1;

namespace {

// The faces of the current model by part (a counting sort), so that the
// walk over the shown parts passes over the faces once.
struct FacesByPart {
  std::vector<int> start, order;
  void build(const ResultModel& m, int np) {
    start.assign(size_t(np) + 2, 0);
    for (int f = 0; f < m.nface; ++f) {
      const int p = m.faces[f][0];
      if (p >= 1 && p <= np) ++start[size_t(p) + 1];
    }
    for (int p = 1; p <= np + 1; ++p) start[size_t(p)] += start[size_t(p) - 1];
    order.assign(size_t(start[size_t(np) + 1]), 0);
    std::vector<int> next(start.begin(), start.end());
    for (int f = 0; f < m.nface; ++f) {
      const int p = m.faces[f][0];
      if (p >= 1 && p <= np) order[size_t(next[size_t(p)]++)] = f;
    }
  }
};

int part_count() { return NPART < PART_SLOTS ? NPART : PART_SLOTS; }
bool shaded() { return ISHADE[0] == 1; }

void fill_by_levels(int n, const float* xyz, const float* values, const float* normals,
                    const int* edges, const float* refs, const float* levels,
                    const float& scale) {
  const int nlev = RESULTSETTINGS.levels;
  if (nlev > 30)
    fill_fringe_ref(n, xyz, values, refs, levels, nlev, scale, normals, edges);
  else
    fill_fringe_bands(n, xyz, values, levels, nlev, scale, normals, edges);
}

void flip_section_normal() {
  if (RESULTSETTINGS.frame_mode == 1 && RESULTMODEL)
    for (int k = 0; k < 3; ++k) RESULTMODEL->plane[k] = -RESULTMODEL->plane[k];
}

void take_deform_scale() {
  if (RESULTSETTINGS.deform_scale == 1 && RESULTMODEL) RESULTMODEL->scale = get_deform_scale();
}

// Reads frame p into the result model and derives its faces.
void derive_frame(int p) {
  if (p <= 0)
    read_initial_result_state(0);
  else
    read_result_state(p);
  if (RESULTSETTINGS.keep_section != 1) compute_section_distances();
  if (p > 0 && RESULTSETTINGS.has_deletion == 1) mark_state_elements(p);
  build_result_faces();
}

void show_frame(int index, int second, int delay) {
  const int base = RESULTSETTINGS.frame_bases[(second ? RESULT_SEQUENCE : 0) + index];
  show_anim_frame(base, delay);
}

}  // namespace

void draw_result_plain(const int& i, const int&, const int& flag) {
  ResultModel* m = RESULTMODEL;
  if (!m || !m->faces) return;
  if (shaded()) set_polygon_mode(2);
  const int np = part_count();
  FacesByPart by;
  by.build(*m, np);
  float xyz[3 * RESULT_FACE_CORNERS], nrm[3 * RESULT_FACE_CORNERS];
  for (int p = 1; p <= np; ++p) {
    if (PARTON[p] == 0) continue;
    RESETGATTR();
    const int c = (i > -2 && flag != 0) ? GATTR[p] : 15;
    float rgb[3] = {0, 0, 0};
    if (!shaded()) {
      set_gl_color_index(c);
      set_line_type(1);
      set_line_width(1.0f);
    } else if (c >= 0 && c < 260) {
      rgb[0] = COLRGB[0][c], rgb[1] = COLRGB[1][c], rgb[2] = COLRGB[2][c];
    }
    for (int k = by.start[size_t(p)]; k < by.start[size_t(p) + 1]; ++k) {
      const int* face = m->faces[by.order[size_t(k)]];
      const int set = face[1] == 4 ? 0 : 1;
      const int n = face[2] < RESULT_FACE_CORNERS ? face[2] : RESULT_FACE_CORNERS;
      for (int j = 0; j < n; ++j) {
        std::memcpy(xyz + 3 * j, m->positions[set] + 3 * face[3 + j], 3 * sizeof(float));
        if (shaded() && m->normals[set])
          std::memcpy(nrm + 3 * j, m->normals[set] + 3 * face[3 + j], 3 * sizeof(float));
      }
      if (shaded() && n > 2)
        fill_result_polygon(n, xyz, rgb, nullptr, nrm);
      else
        polygon_outline(n, xyz);
    }
  }
  end_primitive();
}

void draw_result_fringe(const int& i, const float* refs, const float* levels,
                        const float& scale) {
  ResultModel* m = RESULTMODEL;
  if (!m || !m->faces) return;
  if (i != 0) {
    const int white = 15;
    auto mark = [&](int node, int flag, char symbol) {
      if (flag != 14 || !m->positions[1]) return;
      draw_char_coloured(m->positions[1] + 3 * node, int(symbol), white);
    };
    mark(m->minnode, m->minflag, 'O');
    mark(m->maxnode, m->maxflag, '*');
  }
  const int np = part_count();
  FacesByPart by;
  by.build(*m, np);
  const int edges[4] = {1, 1, 1, 1};
  const int fan_edges[3] = {0, 0, 1};
  float xyz[3 * RESULT_FACE_CORNERS], nrm[3 * RESULT_FACE_CORNERS], val[RESULT_FACE_CORNERS];
  for (int p = 1; p <= np; ++p) {
    if (PARTON[p] == 0) continue;
    set_polygon_mode(2);
    for (int k = by.start[size_t(p)]; k < by.start[size_t(p) + 1]; ++k) {
      const int* face = m->faces[by.order[size_t(k)]];
      const int set = face[1] == 4 ? 0 : 1;
      const int n = face[2] < RESULT_FACE_CORNERS ? face[2] : RESULT_FACE_CORNERS;
      const bool normals = shaded() && m->normals[set];
      for (int j = 0; j < n; ++j) {
        const int node = face[3 + j];
        std::memcpy(xyz + 3 * j, m->positions[set] + 3 * node, 3 * sizeof(float));
        val[j] = m->values[set] ? m->values[set][node] : 0.0f;
        if (normals) std::memcpy(nrm + 3 * j, m->normals[set] + 3 * node, 3 * sizeof(float));
        else std::memset(nrm + 3 * j, 0, 3 * sizeof(float));
      }
      if (face[1] == 4 || n <= 4) {
        fill_by_levels(n, xyz, val, nrm, edges, refs, levels, scale);
        continue;
      }
      // A fan of n triangles around the centre.
      float centre[3] = {0, 0, 0}, cnorm[3] = {0, 0, 0}, cval = 0;
      for (int j = 0; j < n; ++j) {
        for (int a = 0; a < 3; ++a) {
          centre[a] += xyz[3 * j + a] / float(n);
          cnorm[a] += nrm[3 * j + a];
        }
        cval += val[j] / float(n);
      }
      if (normals) normalize3f(cnorm);
      for (int j = 0; j < n; ++j) {
        const int a = j == 0 ? n - 1 : j - 1;
        float tx[9], tn[9], tv[3];
        std::memcpy(tx, xyz + 3 * a, 3 * sizeof(float));
        std::memcpy(tx + 3, centre, 3 * sizeof(float));
        std::memcpy(tx + 6, xyz + 3 * j, 3 * sizeof(float));
        std::memcpy(tn, nrm + 3 * a, 3 * sizeof(float));
        std::memcpy(tn + 3, cnorm, 3 * sizeof(float));
        std::memcpy(tn + 6, nrm + 3 * j, 3 * sizeof(float));
        tv[0] = val[a];
        tv[1] = cval;
        tv[2] = val[j];
        fill_by_levels(3, tx, tv, tn, fan_edges, refs, levels, scale);
      }
    }
  }
  end_primitive();
}

void draw_shape_frame(const int& p) {
  flip_section_normal();
  take_deform_scale();
  if (RESULTSETTINGS.result_kind != 6) RESULTTITLE[0][0] = RESULTTITLE[1][0] = '\0';
  begin_quick_frame();
  load_model_projection();
  reload_result_geometry();
  derive_frame(p);
  const int mode = RESULTSETTINGS.frame_mode;
  const int any = -1, colour = 2;
  if (mode == 0) {
    draw_result_plain(p, any, colour);
  } else if (mode == 1 || mode == -1) {
    float* values = RESULTMODEL ? const_cast<float*>(RESULTMODEL->values[1]) : nullptr;
    const int count = RESULTMODEL ? RESULTMODEL->nnode : 0;
    refresh_result_normals();
    build_result_face_lists();
    if (mode == -1 && values) negate_floats(values, count);
    draw_result_plain(p, any, colour);
    if (mode == -1 && values) negate_floats(values, count);
    reread_result_elements();
  }
  if (p == 0) {
    post_result_triad();
    FRAMEBASE = RESULTSETTINGS.frame_bases[0];
    if (mode == 0) fit_result_view();
  } else {
    FRAMEBASE = RESULTSETTINGS.frame_bases[p];
  }
  draw_overlays();
}

void draw_fringe_frame(const int& selection, const int& q) {
  const int count = RESULTSETTINGS.frame_count;
  ResultModel** frames = new (std::nothrow) ResultModel*[size_t(count) + 1];
  if (!frames) {
    report_alloc_failure();
    return;
  }
  for (int k = 0; k <= count; ++k) frames[k] = nullptr;
  flip_section_normal();
  take_deform_scale();
  ResultModel* const first = RESULTMODEL;
  const bool harmonic = RESULTSETTINGS.result_kind == 4 && RESULTSETTINGS.format_variant == 0;
  float vmin = 0, vmax = 0;
  if (harmonic) {
    build_phase_frames(frames, count + 1, vmin, vmax);
    if (selection != 0) {
      reload_result_geometry();
      load_phase_table();
    }
  } else {
    build_state_frames(frames, count + 1, vmin, vmax);
  }
  for (int k = 0; k <= count; ++k) {
    if (k > 0) {
      int status = 0;
      advance_frame_state(k, status);
      if (status != 0) {
        free_result_mesh();
        free_frame_values();
        delete[] frames;
        flip_section_normal();
        return;
      }
    }
    RESULTMODEL = frames[k];
    if (harmonic) phase_displacements(float(k) * 2.0f * float(M_PI) / float(count + 1));
    derive_frame(k);
  }
  // The range over all frames.
  float lo = 1e30f, hi = -1e30f;
  for (int k = 0; k <= count; ++k) {
    if (!frames[k]) continue;
    result_value_range(frames[k]);
    lo = std::fmin(lo, frames[k]->vmin);
    hi = std::fmax(hi, frames[k]->vmax);
  }
  if (RESULTSETTINGS.common_range == 1) {
    FRINGEMIN = lo;
    FRINGEMAX = hi;
  }
  const int n = RESULTSETTINGS.levels > 0 ? RESULTSETTINGS.levels : 10;
  std::vector<float> levels(size_t(n) + 1);
  float refs[5];
  compute_fringe_levels(FRINGEMIN, FRINGEMAX, n, levels.data(), refs);
  const float range = FRINGEMAX - FRINGEMIN;
  const float scale = range < 1e-7f ? 0.0f : float(n) / range;
  draw_contour_legend(n, FRINGEMAX, FRINGEMIN);
  begin_quick_frame();
  load_model_projection();
  apply_shading_mode();
  RESULTMODEL = q >= 0 && q <= count ? frames[q] : nullptr;
  draw_result_fringe(q, refs, levels.data(), scale);
  if (q != 0) {
    FRAMEBASE = RESULTSETTINGS.frame_bases[q];
    free_result_arrays();
  } else {
    post_result_triad();
    FRAMEBASE = RESULTSETTINGS.frame_bases[0];
    if (RESULTSETTINGS.frame_mode == 0) fit_result_view();
  }
  draw_overlays();
  RESULTMODEL = frames[0] ? frames[0] : first;
  delete[] frames;
  free_phase_table();
  free_frame_values();
  flip_section_normal();
  if (selection != 0) {
    if (harmonic)
      reload_result_geometry();
    else
      read_initial_result_state(0);
  }
}

void step_frame_pingpong(int& delay) {
  const int n = RESULTSETTINGS.frame_count;
  int& i = RESULTFRAME;
  switch (RESULTSTEPSTATE) {
    case 2:
      --i;
      if (i > 0) {
        show_frame(i, 0, delay);
      } else {
        RESULTSTEPSTATE = 3;
        i = 0;
        show_frame(0, 0, delay);
      }
      break;
    case 3:
      i = i + 1 < n ? i + 1 : n;
      if (i == n) RESULTSTEPSTATE = 4;
      show_frame(i, 1, delay);
      break;
    case 4:
      --i;
      if (i > 0) {
        show_frame(i, 1, delay);
      } else {
        RESULTSTEPSTATE = 1;
        i = 0;
        show_frame(0, 0, delay);
      }
      break;
    default:
      RESULTSTEPSTATE = 1;
      i = i + 1 < n ? i + 1 : n;
      if (i == n) RESULTSTEPSTATE = 2;
      show_frame(i, 0, delay);
      break;
  }
}

void step_frame_cyclic(int& delay) {
  const int n = RESULTSETTINGS.frame_count;
  if (RESULTFRAME + 1 <= n) {
    ++RESULTFRAME;
    const int state = 0;
    show_result_frame(RESULTSETTINGS.frame_bases[RESULTFRAME], delay, state);
  } else {
    RESULTFRAME = 0;
    if (RESULTSETTINGS.loop == 1) {
      const int none = 0, state = 0;
      show_result_frame(RESULTSETTINGS.frame_bases[0], none, state);
    }
  }
}
