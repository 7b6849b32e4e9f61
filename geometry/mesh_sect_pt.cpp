#include "geometry/mesh_sect_pt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/busy.h"
#include "base/progress.h"
#include "dieface/flange_sections.h"
#include "geometry/loop_dir.h"
#include "geometry/nurbs_eval.h"
#include "geometry/surf_shape.h"
#include "geometry/surface_draw.h"
#include "geometry/bdy_single.h"
#include "geometry/bdy_seg_tree.h"
#include "geometry/tmp_surf_mesh.h"
#include "graphics/model_display.h"
#include "graphics/overlays.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "mesh/afront_bdy_clean.h"
#include "mesh/afront_mesher.h"
#include "mesh/loop_filter.h"
#include "mesh/mesh_finish.h"
#include "mesh/section_mesher.h"
#include "mesh/tmp_mesh_services.h"
#include "model/store.h"

namespace {

float dist(const float* a, const float* b) { return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]); }

// Distance from p to segment a-b.
float seg_dist(const float* p, const float* a, const float* b) {
  double ab[3], l2 = 0, t = 0;
  for (int c = 0; c < 3; ++c) ab[c] = b[c] - a[c], l2 += ab[c] * ab[c], t += ab[c] * (p[c] - a[c]);
  t = l2 > 0 ? std::clamp(t / l2, 0.0, 1.0) : 0.0;
  float q[3];
  for (int c = 0; c < 3; ++c) q[c] = float(a[c] + t * ab[c]);
  return dist(p, q);
}

}  // namespace

void MESHSECTPT(const int* list, float* ref, const float* n, float* result, int& found) {
  found = 0;
  NODRAWSHELL = 1;
  IABORT = 0;
  set_busy_lamp();
  const int nelem = NELEM, nnode = NNODE, maxeid = MAXEID, maxnid = MAXNID;
  const int s = list[0];
  std::vector<std::array<float, 3>> hits;
  int marked = 0;  // the mark (10 or -10) the loop flag held
  if (s >= 1 && s <= NSURF && SURFREC[s][1] >= 1 && SURFREC[s][1] <= PART_SLOTS && PARTON[SURFREC[s][1]] == 1 &&
      SURFREC[s][2] == 1) {
    int changed = 0;
    const int no_redraw = 0;
    FIXLOOPDIR(s, changed, no_redraw);
    LOADCURSURF(s);
    int planar = 0;
    check_surf_planar(s, planar);
    float box[6] = {1e30f, -1e30f, 1e30f, -1e30f, 1e30f, -1e30f};
    const int* rec = SURFREC[s];
    const int loops = rec[6] == 1 ? 1 : (rec[6] + 1) / 2;
    for (int l = rec[7]; l < rec[7] + loops; ++l)
      for (int k = (l == 1 ? 1 : SLOOP.v[l - 1] + 1); k <= SLOOP.v[l]; ++k)
        for (int c = 0; c < 3; ++c)
          box[2 * c] = std::min(box[2 * c], SLPXYZ.v[k][c]), box[2 * c + 1] = std::max(box[2 * c + 1], SLPXYZ.v[k][c]);
    const float angle = std::cos(0.347321f);
    // The boundary node loops: per loop its cumulative entry count, per
    // entry its node and (u, v).
    std::vector<int> ends(SINGLE_BDY_LOOPS + 1), nodes(SINGLE_BDY_ENTRIES + 1);
    std::vector<float> u(SINGLE_BDY_ENTRIES + 1), v(SINGLE_BDY_ENTRIES + 1);
    int nloops = 0, error = 0;
    {
      ModelBox mbox;
      std::copy(box, box + 6, mbox.v);
      mesh_single_surf_boundary(s, mbox, ends.data(), u.data(), v.data(), nodes.data(), nloops, 30.0f, 0.5f,
                                0.15f, angle, error);
    }
    if (error == 0 && nloops > 0) {
      if (std::abs(SURFREC[s][9]) == 10) {
        marked = SURFREC[s][9];
        SURFREC[s][9] = marked > 0 ? 1 : 0;
      }
      int zero = 0, surf = s;
      const int iso = 2, outline = 1;
      DRAWSURF(surf, zero, zero, zero, iso);
      DRAWSURF(surf, zero, zero, SURFREC[s][1], outline);
      const int part = CURPART >= 1 && CURPART <= PART_SLOTS ? CURPART : SURFREC[s][1];
      PARTR3[part] = 4;
      int status = 0;
      del_boundary_errors(s, nloops, ends.data(), nodes.data(), SINGLE_BDY_ENTRIES, u.data(), v.data(), status);
      if (status == 0) {
        std::vector<float> seglen;
        std::vector<int> lends;
        FILTERLOOPS(planar, nodes.data(), ends.data(), nloops, u.data(), v.data(), seglen, lends);
        int elem_status = 0, node_status = 0, fail = 0;
        if (planar == 1) {
          const int unused = 0;
          mesh_section_surf(s, part, nodes.data(), nloops, ends.data(), u.data(), v.data(), 30.0f, unused,
                            elem_status, node_status);
        } else {
          mesh_free_form_surf(s, part, nodes.data(), nloops, ends.data(), u.data(), v.data(), seglen.data(),
                              lends.data(), 0.15f, angle, 30.0f, 0.5f, elem_status, node_status, fail);
          if (fail == 1)
            mesh_surfs_via_dom_trian(s, part, nodes.data(), nloops, ends.data(), u.data(), v.data(), seglen.data(),
                                     lends.data(), 0.15f, angle, 30.0f, 0.5f, elem_status, node_status, fail);
        }
        for (int e = nelem + 1; e <= NELEM; ++e) ELEMREC[e][1] = s;
      }
      // The section of the first new element near the reference point.
      if (NELEM > nelem) {
        IDRAW = 1;
        for (int e = nelem + 1; e <= NELEM && hits.empty(); ++e) {
          if (ELEMREC[e][0] < 1) continue;
          const int nn = std::min(ELNNODE(ELCODE[e]), 8);
          bool near = false;
          for (int k = 0; k < nn && !near; ++k)
            near = seg_dist(ref, NODXYZ[ELEMREC[e][2 + k]], NODXYZ[ELEMREC[e][2 + (k + 1) % nn]]) <= 0.1f;
          if (!near) continue;
          for (int attempt = 0; attempt < 3; ++attempt) {
            hits.clear();
            float shortest = 1e7f;
            for (int k = 0; k < nn; ++k) {
              const float* a = NODXYZ[ELEMREC[e][2 + k]];
              const float* b = NODXYZ[ELEMREC[e][2 + (k + 1) % nn]];
              shortest = std::min(shortest, dist(a, b));
              float hit[3];
              int flag = 0;
              const float tol = 0.001f;
              intersect_segment_with_plane(a, b, ref, n, hit, tol, flag);
              if (flag == 1) hits.push_back({hit[0], hit[1], hit[2]});
            }
            float sum = 0;
            for (std::size_t k = 1; k < hits.size(); ++k) sum += dist(hits[k - 1].data(), hits[k].data());
            if (hits.size() >= 2 && sum >= 0.01f) break;
            hits.clear();
            const float j = std::max(shortest, 0.01f);
            const float move = attempt == 0 ? 0.5f * j : -j;
            if (attempt < 2)
              for (int c = 0; c < 3; ++c) ref[c] += move * n[c];
          }
          break;
        }
      }
    }
  }
  COMPACTNEWNODES(NODEID, NODXYZ, ELEMREC, nnode + 1, nelem + 1);
  IDRAW = -1;
  set_ready_lamp();
  NELEM = nelem, NNODE = nnode, MAXEID = maxeid, MAXNID = maxnid;
  if (marked != 0) SURFREC[s][9] = SURFREC[s][9] >= 1 ? 10 : -10;
  end_highlight();
  redraw_graphics();
  NODRAWSHELL = 0;
  if (hits.size() >= 2) {
    std::size_t far = 0;
    for (std::size_t k = 1; k < hits.size(); ++k)
      if (dist(hits[k].data(), ref) > dist(hits[far].data(), ref)) far = k;
    for (int c = 0; c < 3; ++c) result[c] = hits[far][std::size_t(c)];
    found = 1;
  }
}
