#include "mesh/spare_driver_ops.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "edit/kernel_messages.h"
#include "geometry/element_queries.h"
#include "geometry/nurbs_eval.h"
#include "geometry/surf_shape.h"
#include "graphics/model_display.h"
#include "graphics/overlays.h"
#include "mesh/mesh_turns.h"
#include "mesh/surf_mesh_switches.h"
#include "graphics/pen.h"
#include "graphics/primitives.h"
#include "model/kernel_units.h"
#include "model/model_files.h"
#include "model/record_blocks.h"
#include "model/store.h"

int PARKLINESTATUS = 0;
SurfHeaderRec SURFHDR;

namespace {

constexpr int POINT_RECORD = 20000;
constexpr int MSG_NOT_RESTORED = 109003;

}  // namespace

void PARKLINEFILE(const int& unit, const void*, const void*) {
  PARKLINESTATUS = -1;
  char path[1024];
  kernel_file_name("kestrova.ptl", path);
  if (unit_open(unit, path) != 0) return;
  unit_rewind(unit);
  int st = 0;
  const int three = 3, block = POINT_RECORD, floats = 1;
  bool ok = unit_write(unit, &SHOWLN, sizeof SHOWLN) == 0 && unit_write(unit, &NLINE, sizeof NLINE) == 0 &&
            (NLINE <= 0 || unit_write(unit, &LINEPK[1], sizeof(int) * std::size_t(NLINE)) == 0) &&
            unit_write(unit, &NLPT, sizeof NLPT) == 0;
  if (ok && NLPT > 0) {
    WRITEBLK2(&LINEXYZ[1][0], nullptr, unit, NLPT, three, block, floats, st);
    ok = st == 0;
  }
  if (!ok || unit_flush(unit) != 0) {
    unit_close_delete(unit);
    return;
  }
  SHOWLN = 0;
  NLINE = 0;
  NLPT = 0;
  PARKLINESTATUS = 0;
}

void RESTORELINEFILE(const int& unit, const void*, const void*) {
  PARKLINESTATUS = -1;
  if (!unit_is_open(unit)) return;
  unit_rewind(unit);
  // Everything is read into copies first: a damaged file changes nothing.
  int showln = 0, nline = 0, nlpt = 0, st = 0;
  std::vector<int> table;
  std::vector<float> pts;
  bool ok = unit_read(unit, &showln, sizeof showln) == 0 && unit_read(unit, &nline, sizeof nline) == 0 &&
            nline >= 0 && nline <= LINE_SLOTS;
  if (ok && nline > 0) {
    table.resize(std::size_t(nline));
    ok = unit_read(unit, table.data(), sizeof(int) * table.size()) == 0;
  }
  ok = ok && unit_read(unit, &nlpt, sizeof nlpt) == 0 && nlpt >= 0 && nlpt <= LPT_SLOTS;
  if (ok && nlpt > 0) {
    pts.resize(3 * std::size_t(nlpt));
    const int three = 3, block = POINT_RECORD, floats = 1;
    READBLK2(pts.data(), nullptr, unit, nlpt, three, block, floats, st);
    ok = st == 0;
  }
  if (!ok) {
    kernel_msg(MSG_NOT_RESTORED, unit_path(unit));
    unit_close(unit, false);
    return;
  }
  SHOWLN = showln;
  NLINE = nline;
  if (nline > 0) std::memcpy(&LINEPK[1], table.data(), sizeof(int) * table.size());
  NLPT = nlpt;
  if (nlpt > 0) std::memcpy(&LINEXYZ[1][0], pts.data(), sizeof(float) * pts.size());
  unit_close_delete(unit);
  PARKLINESTATUS = 0;
}

int SURFHEADER(const int& s) {
  if (s < 1 || s > NSURF) return 0;
  const int* rec = SURFREC[s];
  const int* h = &SIPOOL.v[rec[3]];
  SurfHeaderRec& r = SURFHDR;
  const int nu = h[0], nv = h[1], pu = h[2], pv = h[3], form = h[4];
  const int nku = nu + pu + 2, nkv = nv + pv + 2;
  if (nku > SURFHDR_KNOTS || nkv > SURFHDR_KNOTS || nku < 2 || nkv < 2) return 0;
  r.nu = nu, r.nv = nv, r.pu = pu, r.pv = pv;
  r.closed_u = form == 2 || form == 4 || form == 12 || form == 14;
  r.closed_v = form == 3 || form == 4 || form == 13 || form == 14;
  r.rational = form > 10;
  const float* reals = &SRPOOL.v[rec[4]];
  std::copy(reals, reals + nku, r.U);
  std::copy(reals + nku, reals + nku + nkv, r.V);
  const float* range = reals + nku + nkv + (r.rational ? (nu + 1) * (nv + 1) : 0);
  r.umin = range[0], r.umax = range[1], r.vmin = range[2], r.vmax = range[3];
  const int entries = rec[6];
  if (rec[9] <= 0 || entries % 2 == 1 || entries < 2) return s;
  float box[4] = {1e6f, -1e6f, 1e6f, -1e6f};
  for (int e = entries / 2; e < entries; ++e) {
    const int loop = rec[7] + e;
    const int first = loop == 1 ? 1 : SLOOP.v[loop - 1] + 1, last = SLOOP.v[loop];
    for (int i = first; i <= last; ++i) {
      box[0] = std::min(box[0], SLPXYZ.v[i][0]), box[1] = std::max(box[1], SLPXYZ.v[i][0]);
      box[2] = std::min(box[2], SLPXYZ.v[i][1]), box[3] = std::max(box[3], SLPXYZ.v[i][1]);
    }
  }
  if (box[0] <= box[1]) r.umin = box[0], r.umax = box[1], r.vmin = box[2], r.vmax = box[3];
  return s;
}

void DRAWPOLYRUN(const float (*points)[3], const int& first, const int& last) {
  // White for these runs only; the line colour setting comes back.
  const int kept = COLLINE;
  COLLINE = 15;
  for (int a = first; a < last; a += 499) {
    const int b = std::min(a + 499, last);
    DRAWPOLYLINE(points, a, b);
  }
  COLLINE = kept;
}

void MESHONESURF(const int& s, const int& position, const int* lastloop, const int* loopends, const int* nodes,
                 const float* u, const float* v, const int& first_elem) {
  if (s < 1 || s > NSURF || SURFREC[s][2] != 1 || position < 1) return;
  LOADCURSURF(s);
  int planar = 0;
  check_surf_planar(s, planar);
  SFPLANAR[s] = planar;
  reset_highlight();
  for (int e = std::max(first_elem, 1); e <= NELEM; ++e) {
    const int nn = ELNNODE(ELCODE[e]);
    if (ELEMREC[e][1] != s || ELTYPE(ELCODE[e]) != 4 || (nn != 3 && nn != 4)) continue;
    ELEMREC[e][0] = ELEMREC[e][1] = 0;
    std::memset(ELCODE[e], 0, ELCODE_BYTES);
  }
  const float mx = CURTMPRM[0], mn = CURTMPRM[1], chord = CURTMPRM[2], cosang = CURTMPRM[3];
  // The lists up to this surface's last chain.
  const int k = position - 1, nchain = lastloop[k] + 1;
  if (nchain < 1) return;
  const std::vector<int> ends(lastloop, lastloop + position), counts(loopends, loopends + nchain);
  const int npts = counts.back();
  const std::vector<int> bn(nodes, nodes + npts);
  const std::vector<float> bu(u, u + npts), bv(v, v + npts);
  std::vector<int> lnodes, lends(size_t(nchain) + 2);
  std::vector<float> lu, lv;
  int nl = 0, cap = 8000;
  while (gather_surf_loops(s, k, ends, counts, bn, bu, bv, cap, mx, mn, lnodes, lu, lv, lends, nl, false) < 0) cap *= 2;
  if (nl < 1) return;
  const int white = 15;
  SETPARTCOLOR(white);
  int elem_status = 0, node_status = 0;
  mesh_surf_in_loops(s, SURFREC[s][1], lnodes, lu, lv, lends, nl, cap, mx, mn, chord, cosang, elem_status,
                     node_status);
  for (int e = std::max(first_elem, 1); e <= NELEM; ++e)
    if (ELEMREC[e][0] > 0) DRAWELEM(NODXYZ, ELEMREC, ELCODE, e);
}
