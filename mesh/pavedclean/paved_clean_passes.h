// Clean-up passes over a finished paved mesh. Every pass has the same
// arguments (the run's surface, node table with its used rows 0..count-1,
// element size x, element list) and contract: err 0 at entry, 1 when the
// pass met a broken mesh or ran out of memory (it then returns at once).
// A repair that does not suit the geometry is skipped without error.
#pragma once

#include "mesh/pavedclean/paved_mesh_edit.h"

// Re-splits each quad whose worst corner is reflex or wide together with
// one or two triangles across its sides along the diagonal from that
// corner.
void repair_quads_beside_triangles(PaveSurface* surf, NodeSlot* table, int count, double x, ElemList* list,
                                   int& err);
void swap_quad_triangle_diagonal(NodeSlot* table, ElemList* list, ElemRec* q, ElemRec* const neighbours[4],
                                 int& err);
// Worst interior angle in degrees of the quad with these NODXYZ nodes in
// this order; 1000 when it cannot be measured.
void get_worst_quad_angle(const int nodes[4], float& angle);
// Worst corner of a quad from its four unit side vectors about normal.
int get_worst_quad_corner(const float sides[4][3], const float* normal, float& cosine, int& sign);

// Merges the ends of the short side opposite a sharp triangle corner.
void collapse_sharp_triangle_edges(PaveSurface* surf, NodeSlot* table, int count, double x, ElemList* list,
                                   int& err);
// mode -1 none, 1 merge gone into keep at the midpoint, 0 merge into keep
// where it stands.
void choose_triangle_edge_collapse(const ElemRec* t, double x, ElemNode*& corner, ElemNode*& keep,
                                   ElemNode*& gone, int& mode);
// Side k runs from node k to node k + 1; err k + 1 when side k is too
// short to have a direction.
void get_triangle_edges_and_angles(const ElemRec* t, float sides[3][3], float lengths[3], float cosines[3],
                                   int& err);

// Replaces the triangles around interior nodes by quads where the pattern
// of the node's fan is known: a node inside a pentagon of three or four
// elements goes, two triangles side by side merge (or their short side
// collapses), two separated triangles go to the hexagon repairs.
void remove_triangles_at_interior_nodes(PaveSurface* surf, NodeSlot* table, int count, double x, ElemList* list,
                                        int& err);
// The outer nodes of a fan in walking order; err 1 unless exactly five.
void get_fan_ring_nodes(int n, const NodeFanEntry* fan, const ElemNode* N, ElemNode* ring[5], int& err);
void remesh_pentagon_around_node(PaveSurface* surf, NodeSlot* table, int count, double x, ElemList* list, int n,
                                 const NodeFanEntry* fan, ElemNode* N, ElemNode* const ring[5], int& err);
// t1, t2: triangles at N sharing the spoke s. A boundary node is never
// moved: when the merge would need that, nothing is done.
void merge_triangle_pair(PaveSurface* surf, NodeSlot* table, int count, double x, ElemList* list, ElemRec* t1,
                         ElemRec* t2, ElemNode* N, ElemNode* s, int& err);

// Hexagon repairs of a node with two triangles apart in its fan.
void rotate_node_fan(NodeFanEntry* fan, int n, int& err);
void remesh_tqt_fan(PaveSurface* surf, NodeSlot* table, int count, double x, ElemList* list, int n,
                    const NodeFanEntry* fan, ElemNode* N, int& err);
void remesh_tqtq_fan(PaveSurface* surf, NodeSlot* table, int count, double x, ElemList* list, int n,
                     const NodeFanEntry* fan, ElemNode* N, int& err);
// The two elements that replace a node's fan: the first fan element
// becomes the n0 nodes a, the second the n1 nodes b, the other elements
// are discarded and the node freed when no element uses it any more.
void refill_node_fan(NodeSlot* table, ElemList* list, int n, const NodeFanEntry* fan, ElemNode* N, int n0,
                     ElemNode* const* a, int n1, ElemNode* const* b, int& err);
// The node of a quad fan entry that is neither N nor a spoke, or null.
ElemNode* fan_opposite_node(const NodeFanEntry& e, const ElemNode* N);

// Removes interior nodes where exactly three quads meet (or moves them a
// third of the way away from their widest quad).
void remove_valence3_quad_nodes(PaveSurface* surf, NodeSlot* table, int count, double x, ElemList* list, int& err);
// The same for nodes whose widest quad's far corner has three quads too,
// without the move.
void remove_valence3_node_pairs(PaveSurface* surf, NodeSlot* table, int count, double x, ElemList* list, int& err);
void remove_valence3_node(PaveSurface* surf, NodeSlot* table, int count, double x, ElemList* list, int n,
                          const NodeFanEntry* fan, ElemNode* N, int& err);
void remove_valence3_node_beside_valence3(PaveSurface* surf, NodeSlot* table, int count, double x, ElemList* list,
                                          int n, const NodeFanEntry* fan, ElemNode* N, int& err);
void get_quad_fan_normal(int n, const NodeFanEntry* fan, const ElemNode* N, float* normal, int& flag);

// Re-splits a quad with triangles across two opposite sides, on a fairly
// flat piece of surface, into two quads.
void merge_quads_between_triangles(PaveSurface* surf, NodeSlot* table, int count, double x, ElemList* list,
                                   int& err);
// 1 when the repair was made: gone is then the triangle to delete.
int merge_triangle_quad_triangle(NodeSlot* table, int count, double x, ElemList* list, ElemRec* q,
                                 ElemRec* const neighbours[4], ElemRec*& gone, int& err);
// 1 when every corner of the quad is convex and no flatter than least_cos.
int check_quad_shape(ElemNode* const nodes[4], double least_cos);

// Moves each interior node towards the centroid of its ring of nodes on
// the surface while its elements gain on the whole and none turns invalid
// (at most six sweeps; nodes whose elements all rate 0.98 or more rest).
void smooth_paved_mesh_nodes(PaveSurface* surf, NodeSlot* table, int count, int& err);
// Shape qualities: 1 for an equilateral triangle, 0.866 for a square; a
// quad with a corner turning against its diagonal normal rates -1.
float get_tria_quality(const ElemRec* e);
float get_quad_elem_quality(const ElemRec* e);
float get_quad_quality(const float* p0, const float* p1, const float* p2, const float* p3);
// The smoothing's rule for a move that changes its n elements' qualities:
// 1 unless no element gains, fewer gain 0.25 or more than lose 0.4 or
// more, or the mean change is below -0.4 (an element turning invalid is
// refused before).
int quality_changes_acceptable(int n, const float* before, const float* after);

