// The advancing-front mesher of one trimmed free-form surface: it fills
// the surface's parameter domain inside its boundary nodes with triangles
// judged in 3-D, improves them by edge swaps, pairs them into quads and
// appends the interior nodes and the elements to the model.
#pragma once

// Surface s must be the current surface (LOADCURSURF). Boundary points:
// nloop loops of model nodes with their u and v (cumulative ends), each
// loop repeating its first point as its last, the domain on its left
// (outer loops counter-clockwise in u, v, holes clockwise); seglen holds
// the 3-D length of every segment with cumulative ends lends. The u or v
// of points on a collapsed side may be rewritten. chord: chordal
// deviation; cosang: cosine of the feature angle; maxsize, minsize: the
// element sizes. Out: elem_status 1 when the element table is full,
// node_status 2 when the node table is full (nothing written then), fail 1
// when the surface could not be meshed (no element written; the caller
// falls back to the domain-triangulation mesher; the run's nodes are taken
// out of the model again), also when the surface data or the trim loops
// cannot be read.
void mesh_free_form_surf(const int& s, const int& part, const int* nodes, const int& nloop, const int* ends,
                         float* bu, float* bv, const float* seglen, const int* lends, const float& chord,
                         const float& cosang, const float& maxsize, const float& minsize, int& elem_status,
                         int& node_status, int& fail);

// The fallback of the same surface: a constrained Delaunay triangulation
// of the boundary and the same sample points in the parameter plane,
// improved by swaps judged in 3-D and paired into quads. Same arguments;
// the caller's u and v are mapped into the unit square only in a copy.
// fail 1 when the triangulation or its inside marking fails (no element
// written, the run's nodes taken out of the model again).
void mesh_surfs_via_dom_trian(const int& s, const int& part, const int* nodes, const int& nloop, const int* ends,
                              float* bu, float* bv, const float* seglen, const int* lends, const float& chord,
                              const float& cosang, const float& maxsize, const float& minsize, int& elem_status,
                              int& node_status, int& fail);

// The largest number of triangles one surface may take.
constexpr int MAX_SURF_ELEM_NUM = 50000;
