#include "geometry/surf_plane_sect.h"

#include <cmath>
#include <vector>

#include "dieface/flange_sections.h"
#include "geometry/line_surface.h"
#include "geometry/nurbs_eval.h"
#include "geometry/tmp_surf_mesh.h"
#include "graphics/model_display.h"
#include "graphics/pen.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "mesh/tmp_mesh_services.h"
#include "model/store.h"

namespace {

float dist(const float* a, const float* b) { return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]); }

}  // namespace

void DUPSEGMENT(const int& count, const float (*pts)[3], const float (*seg)[3], int& dup) {
  dup = 0;
  for (int q = 1; q + 1 <= count; q += 2) {
    if ((dist(seg[0], pts[q]) <= 0.002f && dist(seg[1], pts[q + 1]) <= 0.002f) ||
        (dist(seg[0], pts[q + 1]) <= 0.002f && dist(seg[1], pts[q]) <= 0.002f)) {
      dup = 1;
      return;
    }
  }
}

void SURFPLANESECT(const int& s, const float* p, const float* n, const float& in1, const float& in2,
                   float (*pts)[3], int& count) {
  const int nnode = NNODE, maxnid = MAXNID, nelem = NELEM, maxeid = MAXEID;
  auto restore = [&] { NNODE = nnode, MAXNID = maxnid, NELEM = nelem, MAXEID = maxeid; };
  if (s < 1 || s > NSURF || SURFREC[s][1] < 1 || SURFREC[s][2] != 1) {
    NODRAWSHELL = 0;
    return;
  }
  NODRAWSHELL = 1;
  const int part = SURFREC[s][1];
  SETPARTCOLOR(part);
  LOADCURSURF(s);
  if (part <= PART_SLOTS) PARTR3[part] = 4;
  int e1 = 0, e2 = 0, status = 0;
  const float length = 0.015f, max_size = 100.0f, element = 0.1f;
  tessellate_untrimmed_surf(s, part, length, max_size, element, e1, e2, status);
  if (status == 1 || NELEM <= nelem || NNODE <= nnode) {
    restore();
    NODRAWSHELL = 0;
    return;
  }
  IDRAW = 1;
  count = 0;
  for (int e = nelem + 1; e <= NELEM; ++e) {
    if (ELEMREC[e][0] < 1) continue;
    const int nn = ELNNODE(ELCODE[e]);
    float hits[2][3];
    int found = 0;
    for (int k = 0; k < nn && k < 8; ++k) {
      const int a = ELEMREC[e][2 + k], b = ELEMREC[e][2 + (k + 1) % nn];
      int flag = 0;
      const float tol = 0.001f;
      intersect_segment_with_plane(NODXYZ[a], NODXYZ[b], p, n, hits[found], tol, flag);
      if (flag != 1) continue;
      if (++found < 2) continue;
      if (dist(hits[0], hits[1]) <= 0.003f) {
        found = 0;  // the hits meet: start again at the next edge
        continue;
      }
      int keep = 0, dup = 0;
      test_section_segment(&hits[0][0], p, in1, in2, keep);
      if (keep == 1) DUPSEGMENT(count, pts, hits, dup);
      if (keep == 1 && dup == 0) {
        for (int c = 0; c < 3; ++c) pts[count + 1][c] = hits[0][c], pts[count + 2][c] = hits[1][c];
        count += 2;
      }
      break;
    }
  }
  if (count > 2) chain_segments_by_nearest_ends(pts, count);
  restore();
  NODRAWSHELL = 0;
}

void POLYTOLINE(const float (*pts)[3], const int& n, const int* index) {
  if (n < 1 || NLINE + 1 > LINECAP || NLPT + n > LPTCAP) return;
  const int first = NLPT + 1;
  for (int k = 0; k < n; ++k) {
    ++NLPT;
    for (int c = 0; c < 3; ++c) LINEXYZ[NLPT][c] = pts[index[k]][c];
  }
  ++NLINE;
  LINEPK[NLINE] = NLPT * 1000 + CURPART;
  LINEID[NLINE] = ++MAXLID;
  open_struct(1000 + CURPART);
  SETPARTCOLOR(CURPART);
  DRAWPOLYLINE(LINEXYZ, first, NLPT);
  close_struct();
  redraw_graphics();
}

void DELLINES(const int* list, const int& count) {
  std::vector<int> parts;
  for (int i = 0; i < count; ++i) {
    const int l = list[i];
    if (l < 1 || l > NLINE) continue;
    const int part = IMOD1000(LINEPK[l]);
    if (part != 0) parts.push_back(part);
    LINEPK[l] = IDIV1000(LINEPK[l]) * 1000;
  }
  COMPACTLINES(LINEPK, LINEXYZ, LINEID);
  for (int part : parts) DRAWPART(part, 2);
  redraw_graphics();
}
