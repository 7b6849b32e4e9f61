// SURFACE:REMOVE HOLE: holes of trimmed surfaces removed one by one, up to
// a size, all of a surface or of every shown surface, and the boundary cut
// of a surface between two boundary points; the hole loops of a surface as
// curves on the surface, and the pick of one of those curves. Every
// argument by reference; arrays address their item 1.
#pragma once

// The interactive command (screen menus 1000960, 1100005, 1100990,
// 1000980, 40016).
void REMOVEHOLE();
// Appends the parameter-space hole loops of surface s (and, with an even
// loop-entry count, its outer parameter loop first) to the curves-on-
// surfaces store, one curve each with its model points evaluated on the
// surface; first..last are the store numbers of its hole curves (first >
// last when there are none or the store is full).
void HOLESTOSCRV(const int& s, int& first, int& last);
// The store curve of surface s nearest to the view-plane position (x, y),
// highlighted: sel (0 none). xyz and rec are indexed by point and curve
// number (the store's SCRVXYZ, SCRVREC).
void PICKSCRV(const int& s, const float (*xyz)[3], const int (*rec)[2], const int& n, const float& x,
              const float& y, int& sel);
// The largest distance between two points of loop entry e of surface s.
float loop_span_size(int s, int e);
// Removes from every surface s with flags[s] 1 (flags null: every surface
// of a shown part) each hole whose largest point-to-point distance is at
// most size, with its parameter-space twin; a surface left without holes
// whose outer boundary is its parameter rectangle is untrimmed. The number
// of holes removed.
int remove_small_holes(const int* flags, float size);
