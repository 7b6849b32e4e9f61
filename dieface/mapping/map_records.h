// The records of one surface mapping run: the work mesh every engine reads,
// the boundary vertices and loops of the surfaces being mapped, the loop
// lists per surface and the chains between neighbouring surfaces. A run
// builds them at its start and releases them all at its end.
#pragma once

#include "geometry/geometry_base.h"

// The work mesh: triangles only once built (fourth entry -1).
struct MapMesh {
  float* mNode = nullptr;    // 3 floats per node
  float* mNodeUV = nullptr;  // (u, v) per node, zero until parameterised
  int mNumNode = 0;
  int mNumNode_old = 0;      // nodes before the hole-centre nodes
  int* mElem = nullptr;      // 4 node positions per element
  int mNumElem = 0;
};

void init_map_mesh(MapMesh* m);
// Releases the arrays and leaves the record empty.
void free_map_mesh(MapMesh* m);

// One boundary point shared by the surfaces that meet at it.
struct MapVertex {
  int node = 0;                       // model node
  double normal[3] = {0, 0, 1};       // unit normal of the surfaces there
  double pos[3] = {0, 0, 0};          // model position, later the mapped point
  double weights[3] = {0, 0, 0};      // barycentric weights in its target triangle
  int tri = 0;                        // target triangle
};

// One closed boundary loop of one surface; the last vertex repeats the
// first.
struct MapLoop {
  int id = 0;
  int surf1 = 0;
  int surf2 = -1;
  DynArray verts{DYN_INT, nullptr, 0, 0, 0};  // MapVertex indices
};

// The loops of one selected surface, outer loop first once ordered.
struct SurfLoopList {
  int surf = 0;
  DynArray loops{DYN_INT, nullptr, 0, 0, 0};  // MapLoop indices
};

// A stretch of boundary between two surfaces, or between one surface and
// the outside (-1 on that side).
struct MapChain {
  DynArray verts{DYN_INT, nullptr, 0, 0, 0};
  int surf1 = -1;
  int surf2 = -1;
  int carried = -1;
  int closed = 0;
};

void free_map_chain(MapChain* c);

// Lists of heap records (DYN_PTR arrays): the records are released with
// the list, the list itself stays usable (empty).
void free_vertex_list(DynArray* verts);
void free_loop_list(DynArray* loops);
void free_chain_list(DynArray* chains);
void free_surf_loop_lists(DynArray* lists);
