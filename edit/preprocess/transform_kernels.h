// Moving and copying model entities (lines, elements, surfaces, nodes) by a
// transformation, for the transformation page of the preprocess commands.
//
// Two families:
//  - matrix transforms (translate, rotate, mirror, scale), applied in the
//    coordinates of a local coordinate system (lcs >= 1: the lcs-th system
//    of the model's table) or of the global system (lcs 0 or -1);
//  - local system to local system: an entity keeps its coordinates relative
//    to the source system and takes them relative to the target system
//    (0: the global system).
// Each family has a kernel per entity kind and an inverse that undoes a
// move. The kernels work on the model store in place and draw nothing.
//
// Lists are 1-based store indices. A copying kernel (move 0) hands back a
// new copies list of n entries (std::malloc, freed by the caller): entry i
// is the store index of the copy of list entry i, -1 for an entity that has
// nothing to copy (an element without a node list). A copy goes into `part`
// when it is above 0, else into the part of the entity it copies. When a
// store is full the appender shows its message, everything the call had
// added is taken away again, the copies list is null and the kernel answers
// -1; otherwise it answers n. A move answers n and hands back null.
#pragma once

// The kinds of the transformation page.
enum EntityKind { KIND_LINES = 1, KIND_ELEMS = 2, KIND_SURFS = 3, KIND_NODES = 4 };

// A 4 x 4 matrix, row after row, applied to the row (x, y, z, 1):
// x' = x m[0] + y m[4] + z m[8] + m[12], and so on.
struct TransformMatrix {
  double m[16];
};

// Translation by distance times the unit direction; a direction of length
// 1e-4 or less is taken as it stands.
void build_translate_matrix(double distance, double dx, double dy, double dz, TransformMatrix& out);
// Right-handed rotation by degrees about axis 0 Z, 1 Y, 2 X.
void build_rotate_matrix(double degrees, int axis, TransformMatrix& out);
// Reflection in plane 0 X-Y, 1 Y-Z, 2 Z-X.
void build_mirror_matrix(int plane, TransformMatrix& out);
// Scaling by the factors about the origin point.
void build_scale_matrix(const double* origin, const double* factors, TransformMatrix& out);

// The point mapped by the matrix in the coordinates of system lcs.
void transform_point(int lcs, const TransformMatrix& m, float* p);

// Nodes are only ever moved.
void transform_nodes(int lcs, const TransformMatrix& m, int n, const int* list);
void untransform_nodes(int lcs, const TransformMatrix& m, int n, const int* list);
void lcs2lcs_nodes(int src, int tgt, int n, const int* list);
void lcs2lcs_back_nodes(int src, int tgt, int n, const int* list);

// A move of elements moves the distinct nodes of the listed elements once
// each. A matrix copy makes one new node per distinct node; a system to
// system copy makes one new node per distinct position (within 1e-4).
int transform_elems(int part, int lcs, const TransformMatrix& m, int n, const int* list, int*& copies,
                    int move);
void untransform_elems(int lcs, const TransformMatrix& m, int n, const int* list);
int lcs2lcs_elems(int part, int src, int tgt, int n, const int* list, int*& copies, int move);
void lcs2lcs_back_elems(int src, int tgt, int n, const int* list);

int transform_lines(int part, int lcs, const TransformMatrix& m, int n, const int* list, int*& copies,
                    int move);
void untransform_lines(int lcs, const TransformMatrix& m, int n, const int* list);
int lcs2lcs_lines(int part, int src, int tgt, int n, const int* list, int*& copies, int move);
void lcs2lcs_back_lines(int src, int tgt, int n, const int* list);

// Surfaces: the control points and the model-space loops are mapped; knots,
// weights and the parameter-space loops stay.
int transform_surfs(int part, int lcs, const TransformMatrix& m, int n, const int* list, int*& copies,
                    int move);
void untransform_surfs(int lcs, const TransformMatrix& m, int n, const int* list);
int lcs2lcs_surfs(int part, int src, int tgt, int n, const int* list, int*& copies, int move);
void lcs2lcs_back_surfs(int src, int tgt, int n, const int* list);

// The store indices of the elements' distinct nodes, in first-use order
// (walking the elements and each one's node list in order); their number.
// `out` has room for 8 entries per element.
int gather_elem_nodes(int n, const int* list, int* out);
