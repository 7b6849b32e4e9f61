// Row generation of the paver: one row of quads along one side of the
// front, from the row plan (mesh/paver_work.h).
#pragma once

// Lays the row of the side k1..k2 of front line j (its entries nl1 ..
// lt(j) - 1) from the row plan match, rowxyz, rowu, rowv (newp points)
// between the nodes nltop and nrtop: new nodes go to the new front after
// nbn2, elements through newel. A node that would cross a line ends the
// row: nint 1 when the row was pinched against its own line, -1 when it
// was joined to another. err 1: node creation failed or the crossing left
// no usable chain (message 102753); 2: the node table is full.
void pave(const int& ns, int* nodes, float* fu, float* fv, const int& k1, const int& k2, const int& j, const int* lt,
          const int& nl, int* ncnod, float* ncu, float* ncv, int& nbn2, int& nlnew, int* lt2, int& nltop, int& nrtop,
          int* match, const float (*rowxyz)[3], const float* rowu, const float* rowv, const int& newp, const int& part,
          const int& nnc, const int& nb0, const int& side, int& nint, const float& size, int* inc, int* inc2,
          int& nouter, const int& nl1, int& err);

// The crossing test of a candidate new node (u, v) of the row: its rising
// edge from the base front node and its side edge from its other
// neighbour against the row, the current line and the related lines.
// iflg 0 free; 1 the row, 2 the current line (intset the segment's start),
// 3 a new line, 4 another front line (ibln the line).
void CHKNEWEDGES(const float& u, const float& v, const int* nodes, const float* fu, const float* fv, const int& niold,
                 const int& j, const int* lt, const int& nl, const int* ncnod, const float* ncu, const float* ncv,
                 const int& nbn2, const int& nlnew, const int* lt2, const int& nnc, const int& rowmode, const int* inc,
                 const int* inc2, const int& nouter, const int& nl1, int& iflg, int& intset, int& ibln);

// The wedge on front node K (front position kpos, a node of an earlier
// row; kbpos the position before it, ka the node after it) whose three
// nodes F1, F2, F3 are the last three entries of the new front, P the row
// node before F1. With the split switch: a quad and two triangles. Else,
// when the elements at K are three, or two that share an edge from K, K
// is split: two new nodes on its front edges take K's place in the
// elements that hold its front neighbours, the gap behind K is filled
// with quads and three quads join K and the new nodes to the wedge; the
// front entry of K becomes the second new node. The split is made only
// where the front turns away from the region by 30 degrees or more at K
// and every element it leaves runs the right way round. Otherwise F1 and F3
// go and one quad (P, node kbpos, K, F2) closes the wedge: flag 1.
// err as for pave.
void NEWNODEWEDGE(const int& ns, int* nodes, float* fu, float* fv, const int& kbpos, const int& kpos, const int& ka,
                  const int& p, int* ncnod, float* ncu, float* ncv, int& nbn2, const int& part, int& flag, int& err);
