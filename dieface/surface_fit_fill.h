// Stand-in for the polygon fill of surface fitting until that subsystem is
// built.
#pragma once

struct SegLoop;

// With no loop given, lets the user pick the nodes of a polygon, builds a
// surface over it and meshes it into `part` (through mesh_fill_surf); the
// surfaces it stores stay in the model. 1 when elements were made, -1
// otherwise.
int fill_picked_polygon(SegLoop* loop, int part);
