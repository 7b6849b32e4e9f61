// Records of the quad element paver shared with the surface meshers'
// services: paving nodes and their front links, the node table, front
// segments with their heap and hash, element records and their list,
// top-node proposals and the surface set-up.
#pragma once

#include "geometry/nurbs_eval.h"

// One paving node.
struct ElemNode {
  int node = 0;          // model node index (1-based into NODXYZ)
  int loop_tag = 0;      // boundary loop number from 1; 0 for paver nodes; 5000 first row around a hole
  int slot = 0;          // position in the node table, from 0
  int normal_state = -1;
  int hole = 0;
  float u = 0, v = 0;
  float n[3] = {0, 0, 0};
  float E = 0, F = 0, G = 0;
};

// A node's place on the front.
struct FrontLink {
  ElemNode* prev = nullptr;
  ElemNode* next = nullptr;
  float cos = 0;
  int turn = 0;  // +1 convex, -1 reflex, 0 straight or undecided
  int cls = 0;
  int type = 0;
  FrontLink* link = nullptr;
};

struct ElemRec;
struct ElemRef {
  ElemRec* elem = nullptr;
  ElemRef* next = nullptr;
};

// One row of the node table: the node, its front links (newest first) and
// the elements that use it.
struct NodeSlot {
  ElemNode* node = nullptr;
  FrontLink* links = nullptr;
  ElemRef* elements = nullptr;
};

// One element made by the paver: 3 or 4 nodes (the fourth null for a
// triangle).
struct ElemRec {
  int count = 0;
  ElemNode* nodes[4] = {nullptr, nullptr, nullptr, nullptr};
  ElemRec* prev = nullptr;
  ElemRec* next = nullptr;
};

struct ElemList {
  ElemRec* head = nullptr;
  ElemRec* tail = nullptr;
};

struct PavingPoint {
  int valid = 0;
  float u = 0, v = 0;
  float x = 0, y = 0, z = 0;
  float n[3] = {0, 0, 0};
  float E = 0, F = 0, G = 0;
};

// A row step's proposal for one top node: kind 0 a new point, 1 an
// existing node, -1 none.
struct TopNode {
  short kind = -1;
  ElemNode* node = nullptr;
  PavingPoint* point = nullptr;
};

// The surface set-up of a paving run.
struct PaveSurface {
  int surface = 0;
  SurfNet net = nullptr;
  SurfWeights weights = nullptr;
  BinTable bin = nullptr;
  int pole = 0;        // 1 when a side of the trimmed parameter box collapses
  int pole_side = 0;   // 1 v = vmin, 2 u = umin, 3 v = vmax, 4 u = umax
  int pole_node = -1;  // model node on that side, -1 when none
  float box[6] = {0, 0, 0, 0, 0, 0};
};

// One entry of the paver's boundary loop table: a point buffer and a chain
// of node records.
struct PaverLoopNode {
  int node = 0;
  PaverLoopNode* next = nullptr;
};
struct PaverLoopEntry {
  float* points = nullptr;
  PaverLoopNode* chain = nullptr;
};

// The node table of a run: slots from 0, a node never moves or leaves
// during the run.
constexpr int PAVER_NODE_CAP = 150000;

// One edge of the front, stored by value in the segment heap; the unmeshed
// region lies on its left going from st to en about the surface normal.
struct PaveFrontSegment {
  ElemNode* st = nullptr;
  ElemNode* en = nullptr;
  ElemRec* elem = nullptr;  // the element behind it, null on the boundary
  float d[3] = {0, 0, 0};   // unit model-space direction st -> en
  float length = 0;
  int kind = 0;
  int level = 0;  // row number, 0 on the boundary
  int spare = 0;
};

// The priority heap of front segments: slots 1..count, slot 1 the best.
// cap is the capacity (at most SEGMENT_HEAP_CAP; tests may lower it).
constexpr int SEGMENT_HEAP_CAP = 15000;
struct SegmentHeap {
  int count = 0;
  int cap = SEGMENT_HEAP_CAP;
  PaveFrontSegment slot[SEGMENT_HEAP_CAP + 1];
};

// The segment hash: the entry of every heap slot, held by slot, and an
// open-addressed table from the (st, en) pair to the slot, so that a move
// in the heap re-keys one entry without a search.
struct SegmentHashEntry {
  ElemNode* st = nullptr;
  ElemNode* en = nullptr;
  float length = 0;
  int position = 0;  // heap slot, 0 when the entry is unused
};
constexpr int SEGMENT_HASH_SIZE = 32768;  // power of two above twice the heap capacity
struct SegmentHash {
  int count = 0;
  SegmentHashEntry by_slot[SEGMENT_HEAP_CAP + 1];
  int table[SEGMENT_HASH_SIZE] = {};  // heap slot, 0 for an empty cell
};

// 1 switches on the round-hole treatment of inner loops.
extern int round_hole_mode;

// The first link of the row whose next node (with_next) or previous node
// (with_prev) is the given node, or null.
FrontLink* find_link_with_next(NodeSlot* table, int row, const ElemNode* node);
FrontLink* find_link_with_prev(NodeSlot* table, int row, const ElemNode* node);
