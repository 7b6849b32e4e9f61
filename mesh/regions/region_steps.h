// The four-sided region mesher and the steps it carries out on its
// working boundary: a closed chain indexed by position from 1 (position
// nbn + 1 repeats position 1) with four corners.
#pragma once

#include <vector>

struct RegionChain {
  int nbn = 0;
  std::vector<int> node, type;
  std::vector<float> u, v, a, b;  // a, b: the front's two values per node, carried along
  int ncnpt[5] = {0, 0, 0, 0, 0};
  int ncorner = 0;
  void resize(int n) {
    node.assign(n + 2, 0), type.assign(n + 2, 0);
    u.assign(n + 2, 0), v.assign(n + 2, 0), a.assign(n + 2, 0), b.assign(n + 2, 0);
  }
};

// Meshes the closed region istart..iend (iend repeating istart) of the
// front arrays with quads when it has four corners. When the region stops
// being four-sided its rest is written back into the arrays from istart
// (handback 1, iend the new closing entry, the entries after it up to the
// old iend typed 0); handback 1 with iend unchanged when nothing was made.
// meshflg above 0 when a step failed.
void surf4lmesh(const int& ns, const int& istart, int& iend, int* nodes, float* u, float* v, float* a, float* b,
                int* type, const float* sizes, const int& uniform, const int& part, int& nqflg, const int& nbase,
                int& handback, int& meshflg);

// Turns the chain so that position c becomes position 1 (corners follow,
// sorted) and closes it.
void rotate_chain(RegionChain& w, int c);
// Segment count of side k (1..4) of a chain with four corners.
int chain_side(const RegionChain& w, int k);

// Each step below sets meshflg above 0 when a node or element could not be
// made (what was made stays) and stop when it cannot carry out its step
// (nothing made unless said).

// Three quads (r1, r2, r3, c), (r3, r4, r5, c), (r5, r6, r1, c) round the
// centre c of the hexagon hex = {r1..r6, c}; status 1 when the element
// table refused one.
void HEXQUADS(const int* hex, const int& part, int& status);

// Lays a row from node n1 to node n2 over the chain positions nbin..nlast
// of w and meshes the strip between them: nsem pieces when nseflg is 1,
// else as many as the chain has segments unless the size asks for more or
// fewer; the difference is taken up by triangles spread along the strip.
// The row's inner nodes are appended to next (node, u, v; next.nbn). stop
// when no row could be laid or the chain has more than twice the row's
// segments.
void NEWROWMESH(const int& ns, RegionChain& w, const int& nbin, const int& nlast, const int& n1, const float& u1,
                const float& v1, const int& n2, const float& u2, const float& v2, const int& nsem,
                const int& nseflg, const float& size, const int& part, const int& nqflg, RegionChain& next,
                int& meshflg, int& stop);
// Cuts off the corner between side nside and the next side: two rows of
// nsem1 and nsem2 pieces (below 1: two fewer than the sides) ending at a
// new inner corner and a hexagon round the old one, or only the hexagon
// when a side has two segments. w is rewritten in place.
void CONNERBEND(const int& ns, RegionChain& w, const int& nside, const int& nsem1, const int& nsem2,
                const float& size, const int& part, const int& nqflg, int& meshflg, int& stop);
// A row along side nside with one segment fewer, bent round its start
// corner (nbtyp 2) or end corner (3) where the neighbouring side gives two
// segments. Nodes above nbase were made by this run and may move. Writes
// the next region into next.
void SIDEBEND(const int& ns, RegionChain& w, const int& nside, const int& nbtyp, const float& size, const int& part,
              const int& nqflg, const int& nbase, RegionChain& next, int& meshflg, int& stop);
// Two rows along side nside of two and one segments fewer, the two
// segments absorbed by a diamond at npos (0: the middle). The next region
// goes into next; it is empty when both neighbours had two segments and
// the region was finished.
void DIMOND(const int& ns, RegionChain& w, const int& nside, const int& npos, const float& size, const int& part,
            const int& nqflg, RegionChain& next, int& meshflg, int& stop);
// Finishes a region round side nside whose neighbours have one and two
// segments (stop when they do not): a hexagon at the two-segment one and
// a fan, a triangle or a one-row strip for the rest. w is consumed.
void BENDFINAL(const int& ns, RegionChain& w, const int& nside, const float& size, const int& part,
               const int& nqflg, int& meshflg, int& stop);
// Writes the working boundary w back into the front arrays from istart as
// a closed, classified loop (iend the closing entry; the later entries up
// to the old iend typed 0); handback 0 and iend istart - 1 when it does not
// fit, handback 0 for an empty chain. Nothing when handback is 0.
void RETURNLOOP(const int& ns, RegionChain& w, const int& istart, int& iend, int* nodes, float* u, float* v,
                float* a, float* b, int* type, const float& size, int& handback);
// Equal opposite sides: the mapped mesh; sides of two and three segments:
// a template of quads (at most one triangle) round one or two new nodes;
// stop for anything else.
void SIBYSIMESH(const int& ns, RegionChain& w, const float& size, const int& part, const int& nqflg, int& meshflg,
                int& stop);
void finalmesh(const int& ns, RegionChain& w, const float& size, const int& part, const int& nqflg, int& meshflg,
               int& stop);
// Three one-segment sides: layers of two new nodes, each taking a segment
// from both ends of the long side (a fan when the layers do not fit). The
// chain is turned so that the long side is side 4.
void ONEONEONEMESH(const int& ns, RegionChain& w, const float& size, const int& part, const int& nqflg,
                   int& meshflg, int& stop);
// Two neighbouring one-segment sides: a march of new nodes towards the far
// corner, the surplus of the longer side cut off by three-one-segment
// pieces; small regions go to the small-loop closing.
void ONEONEMESH(const int& ns, RegionChain& w, const float& size, const int& part, const int& nqflg, int& meshflg,
                int& stop);
// Sides of two, two, one and any: two quads round a new node cut a corner
// off and the rest goes to ONEONEMESH (left in w when that refuses it).
void CUT221MESH(const int& ns, RegionChain& w, const float& size, const int& part, const int& nqflg, int& meshflg,
                int& stop);
