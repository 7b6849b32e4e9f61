// The compaction passes of the line and surface kernel over the model
// store, and the extent rules of a stored surface that they share with the
// surface access layer.
#pragma once

#include "model/store.h"

// Removes the lines whose part is 0, moves the points and IDs of the others
// down and repacks each line word as last point * 1000 + part. A live line
// without points of its own is removed too, and so are the lines from the
// first one that begins past NLPT on; a line's points past NLPT are cut. Afterwards
// LINEMAP[1..old NLINE] holds the new index of each old line (0 removed).
// MAXLID is kept.
extern int LINEMAP[LINE_SLOTS + 1];
void COMPACTLINES(int* linepk, float (*linexyz)[3], int* lineid);

// Removes the surfaces whose part word is 0, packs the headers, reals,
// control points, loop ends and loop points of the others down in table
// order, renumbers the live surfaces (their per-surface iso-line override
// moves with them) and remaps the surface word of the live shell elements
// of the table passed (0 when its surface was removed). Afterwards
// SURFMAP[1..old NSURF] holds the new index of each old surface (0
// removed); the profile surface lists are remapped through it. MAXSID is
// kept.
extern int SURFMAP[SURF_SLOTS + 1];
void COMPACTSURFS(int (*records)[ELEMREC_WORDS] = ELEMREC);

// Extent of the stored data of surface a (1 <= a <= NSURF). Every range is
// checked against its pool's used count; a part that does not fit (or a
// surface without a header, word 4 <= 0) gives ok = false for it.
struct SurfExtent {
  bool header_ok;  // header, reals and control points readable
  int nu, nv, du, dv, form;
  bool rational;
  int nreal;   // knots, weights (rational), 4 range values
  int ncp;     // nu * nv
  bool loops_ok;  // loop entries and their points readable
  int nloop;      // word 7
  int first_pt;   // first loop point (when nloop > 0)
  int last_pt;    // last loop point
};
SurfExtent surf_extent(int a);
// Reals of a header: nu + nv + du + dv + 2 knots + 4 range + weights.
int surf_real_count(int nu, int nv, int du, int dv, bool rational);
// The point range of loop k of SLOOP (1-based): false when k is outside
// 1..SLOOP.n or the range is outside SLPXYZ.
bool sloop_range(int k, int& first, int& last);

// Is the element type a shell whose record word 2 holds a surface?
bool elem_type_has_surf(int type);
