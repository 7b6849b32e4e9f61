#include "edit/surf_shade.h"

#include <cmath>
#include <vector>

#include "geometry/nurbs_eval.h"
#include "geometry/surface_points.h"
#include "geometry/tmp_surf_mesh.h"
#include "graphics/model_display.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "model/nodes_elements.h"
#include "model/store.h"

namespace {

void facet_normal(const float* a, const float* b, const float* c, float* n) {
  const float u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  n[0] = u[1] * v[2] - u[2] * v[1];
  n[1] = u[2] * v[0] - u[0] * v[2];
  n[2] = u[0] * v[1] - u[1] * v[0];
}

void unit(float* n) {
  const float l = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  if (l > 0) {
    n[0] /= l, n[1] /= l, n[2] /= l;
  } else {
    n[0] = n[1] = 0, n[2] = 1;
  }
}

// The temporary shells first_elem..last_elem drawn with the mean normal of
// the facets round each of their nodes (nodes first_node..last_node; an
// older node takes its facet's normal).
void draw_facets(int first_node, int last_node, int first_elem, int last_elem) {
  const int nn = last_node >= first_node ? last_node - first_node + 1 : 0;
  std::vector<float> sum(3 * std::size_t(nn), 0.0f);
  auto nodes_of = [](int e, int* nd) {
    int count = 0;
    get_elem_nodes(e, count, nd);
    if (count == 4 && nd[3] == nd[2]) count = 3;
    return count;
  };
  for (int e = first_elem; e <= last_elem; ++e) {
    int nd[8] = {0};
    const int m = nodes_of(e, nd);
    if (m < 3) continue;
    float f[3];
    facet_normal(NODXYZ[nd[0]], NODXYZ[nd[1]], NODXYZ[nd[2]], f);
    for (int k = 0; k < m; ++k)
      if (nd[k] >= first_node && nd[k] <= last_node)
        for (int j = 0; j < 3; ++j) sum[3 * std::size_t(nd[k] - first_node) + std::size_t(j)] += f[j];
  }
  for (int e = first_elem; e <= last_elem; ++e) {
    int nd[8] = {0};
    const int m = nodes_of(e, nd);
    if (m < 3 || ELEMREC[e][0] <= 0) continue;
    float pts[5][3], nrm[5][3], f[3];
    facet_normal(NODXYZ[nd[0]], NODXYZ[nd[1]], NODXYZ[nd[2]], f);
    for (int k = 0; k < m; ++k) {
      for (int j = 0; j < 3; ++j) pts[k][j] = NODXYZ[nd[k]][j];
      const bool mine = nd[k] >= first_node && nd[k] <= last_node;
      for (int j = 0; j < 3; ++j) nrm[k][j] = mine ? sum[3 * std::size_t(nd[k] - first_node) + std::size_t(j)] : f[j];
      unit(nrm[k]);
    }
    for (int j = 0; j < 3; ++j) pts[m][j] = pts[0][j], nrm[m][j] = nrm[0][j];
    const int count = m + 1;
    draw_face_with_normals(count, &pts[0][0], &nrm[0][0]);
  }
}

}  // namespace

void DRAWSURFSHADE(const int& n, const int& colour) {
  const bool highlight = n < 0;
  int s = highlight ? -n : n;
  if (s < 1 || s > NSURF || SURFREC[s][1] < 1 || SURFREC[s][2] != 1) return;
  const int current = CURSURF.surf;
  int saved_model = 0;
  const int smooth = 1;
  set_shade_model(smooth, saved_model);
  int first_node = 0, last_node = 0, first_elem = 0, last_elem = 0, done = 0;
  const int whole = 0;
  // The temporary mesh leaves the model counts as they were; its nodes
  // and shells stay readable just above them until the next append.
  TMPSURFMESH2(s, first_node, last_node, first_elem, last_elem, done, whole);
  if (done == 1) {
    if (highlight) {
      GATTR[1522] = 14;
      GATTR[PARTCAP] = 14;
      SETPARTCOLOR(PARTCAP);
    } else {
      begin_draw_colour(colour);
    }
    apply_colour_list();
    draw_facets(first_node, last_node, first_elem, last_elem);
    if (highlight)
      GATTR[PARTCAP] = 15;
    else
      end_draw_colour(colour);
  }
  int ignored = 0;
  set_shade_model(saved_model, ignored);
  if (current >= 1 && current != CURSURF.surf) LOADCURSURF(current);
}
