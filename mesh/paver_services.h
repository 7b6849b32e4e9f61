// Services of the surface meshers for the quad paver: the surface set-up
// with its box, element records and their list, the hand-over of elements
// to the model, the release of the boundary loop table, the merging of the
// two top nodes of a front segment and a parameter distance.
#pragma once

#include "mesh/paver_records.h"

float calc_uv_distance(double ua, double va, double ub, double vb);
// The set-up of surface s (the current surface) from its boundary loops, or
// null on a failure to allocate or read.
PaveSurface* creat_paver_surface(int s, const int* nodes, int nloop, const int* ends, const float* bu,
                                 const float* bv);
// The surface's box grown by max(10, 1.42 h); error 1 (box not grown) when
// the trimmed-surface box fails.
void get_paver_surface_box(PaveSurface* ps, const float& h, float& xmin, float& ymin, float& zmin, float& xmax,
                           float& ymax, float& zmax, int& error);
void free_paver_surface(PaveSurface** ps);

ElemRec* creat_paver_elem(int count, ElemNode* a, ElemNode* b, ElemNode* c, ElemNode* d);
void init_paver_elem_list(ElemList* list);
void append_paver_elem(ElemList* list, ElemRec* e);
void delete_paver_elem(ElemList* list, ElemRec* e);
void free_paver_elem_list(ElemList* list);
void free_paver_loops(PaverLoopEntry* table, int count);
// Appends the list's elements as shells of the part; status 1 when the
// element table filled (the elements before stay).
void add_paver_elems_to_model(int part, const ElemList* list, int& status);
// May drop top node b of segment s -> e and move its node to a; flag 0
// when it did.
void merge_paver_top_nodes(NodeSlot* table, int unused, ElemNode* s, ElemNode* e, TopNode* a, TopNode* b, int& flag);
