// Records of the quad element paver shared with the surface meshers'
// services: paving nodes and their front links, the node table, element
// records and their list, top-node proposals and the surface set-up.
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

// The first link of the row whose next node (to) or previous node (from)
// is the given node, or null.
FrontLink* find_link_to_node(NodeSlot* table, int row, const ElemNode* node);
FrontLink* find_link_from_node(NodeSlot* table, int row, const ElemNode* node);
