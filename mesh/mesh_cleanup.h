// The whole-mesh clean-up of the mesh cleanup subsystem that the triangle
// mesh driver runs over the new elements.
#pragma once

// Cleans the elements first..last as one mesh of the given size; status 0
// done, above 0 failed.
void clean_mesh_for_whole_model(const int& first, const int& last, const float& size, int& status);

// Meshes the three-cornered line first..last of the front (nodes, u, v;
// corners[1..ncorner] its corner positions) on surface ns completely with
// quads of part: a centre and a split point on each side make three
// patches, placed for the largest smallest angle. An odd number of
// segments takes one triangle on a side: on `side` (1..3 from the first
// corner; 0 none) unless another side gives better angles. status 0 done;
// 1 (nothing made, a console line) when the corners are not three, the
// side counts do not split (one side with as many segments as the two
// others together) or no placement gives convex elements; above 0 when a
// node or element could not be made (what was made stays).
void mesh_triangle_fillet(const int& ns, const int* nodes, const int& first, const int& last, const float* u,
                          const float* v, const int& ncorner, const int* corners, const int& side, const int& part,
                          int& status);
// Counts the 3- and 4-node shells of first..last and those beyond each
// limit of the criteria record (words 1-2 quad angles, 3 smallest edge, 4
// largest edge, 14-15 triangle angles, 18 aspect ratio; angles in degrees)
// into the 20-word statistics record: 1 elements, 2 quads, 3 triangles, 4
// failing any limit, 6 edge below the smallest, 7 above the largest, 8
// aspect, 9-10 triangle angles below / above, 11-12 quad angles below /
// above, 13 distorted (an edge or corner without extent). status 0.
void check_mesh_quality(const int& first, const int& last, const float* criteria, const float& size, int* stats,
                        int& status);
// Groups the listed surfaces (count of them, 1-based numbers) whose
// model-space loops coincide within the tolerance (times the factor for
// the loop points): the list rewritten group after group, gends the 0-based
// position of each group's last surface, ngroups their number; status 1
// when some group has two or more surfaces, else 0 (list unchanged).
void group_coincident_surfs(int* list, const int& count, int* gends, int& ngroups, const float& tolerance,
                            const float& factor, int& status, float& seconds);
// The improvement of new elements from first on, the listed nodes fixed
// (target part 0: each element keeps its part); six passes scaled by the
// length; the structures freed.
void build_improve_data(const int& first, const int* fixed, const int& nfixed, const int& part);
void run_improve_passes(const float& length);
void free_improve_data();
// Chains the free edges (one element) of the edge table into loops and
// treats them: edges[1..nedge] hold the two nodes and the element on each
// side (0 none), elem_edges the edge numbers of the elements first..last.
// Prints "No enough memory in build_free_edge_loop" when it runs out of
// memory.
void build_free_edge_loop(const int (*edges)[4], const int& nedge, const int (*elem_edges)[4], const int& first,
                          const int& last, int* work, const int& flag, const int& pass);
