// Shaded display of surfaces: model surfaces tessellated into nodes and
// shell elements that the element drawing shows as faces.
#pragma once

struct ShadeContext;
struct ShadeLists;
struct NurbsSurface;

// The command: picks surfaces and tessellates them into shells of their
// own parts; the part "SHADING " is made when missing.
void shade_selected_surfs();

// Sets the context's cell sizes (0.5, 0.1) and an empty own-point table;
// returns it. free_shade_ctx is its counterpart.
ShadeContext* init_shade_ctx(ShadeContext* c);
void free_shade_ctx(ShadeContext* c);

// Tessellates n model surfaces (store indices) into nodes and shells
// appended at the end of the node and element tables; nothing else in the
// model changes, so a caller may take the new elements and put back
// NNODE, MAXNID, NELEM and MAXEID afterwards.
void tessellate_surfs_to_shells(ShadeContext* c, int n, const int* surfs);

// 1 when the control points of the surface lie in one plane, else -1.
int is_planar_control_net(ShadeContext* c, const NurbsSurface* s);

// Writes the records that survived as nodes and shells of surface `surf`.
// 1, or -1 when the node or element table filled up (the surface stops).
int add_shade_elements(ShadeContext* c, int surf, ShadeLists* w);
