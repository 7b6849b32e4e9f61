// Segment chains of die-face curves: a NURBS curve walked span by span into
// straight segments, each holding its end point; the free-edge loops of a
// mesh use the same record.
#pragma once

struct NurbsCurve;

struct ChainSeg {
  float p0[3];  // start point of the segment
  float p1[3];  // end point of the segment
  ChainSeg* next;
  // Free-edge loops of a mesh (dieface/free_edge_loops.h): the edge's two
  // model nodes, its element and the previous edge.
  int node1 = 0, node2 = 0, elem = 0;
  ChainSeg* prev = nullptr;
};

// Length of the chain's segments (model units); 1.0 at start-up. At 1e-6
// or less every knot span gets exactly the minimum number of steps.
extern double SEGCHAINLEN;

// The curve as a chain: every knot span of non-zero width in equal
// parameter steps, at least n of them and as many more as its chord length
// needs at SEGCHAINLEN. The last step of a span ends exactly on the span's
// end. Null for a null curve, a curve that cannot be evaluated or no
// memory; free with free_seg_chain.
ChainSeg* curve_to_seg_chain(const NurbsCurve* curve, int n);
// Frees a chain (list, or ring back to its first segment).
void free_seg_chain(ChainSeg* first);
