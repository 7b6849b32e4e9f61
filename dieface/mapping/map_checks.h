// The tests of the surface mapping dialog that tell whether the original
// and the new mesh are the same mesh, and the deviation display.
#pragma once

// 1 when the new mesh is the original mesh with every node number moved by
// one constant (equal node and element counts, element by element the same
// nodes less the offset), else 0 (message 103854 for different counts).
// smallest_new: the smallest new node index.
int match_meshes_by_offset(const int* orig_nodes, int orig_node_count, const int* new_nodes, int new_node_count,
                           const int* orig_elems, int orig_elem_count, const int* new_elems, int new_elem_count,
                           int& smallest_new);
// 1 when the meshes are identical in topology (the new lists then re-ordered
// to follow the original ones), else 0.
int match_meshes_by_topology(const int* orig_nodes, int orig_node_count, int* new_nodes, int new_node_count,
                             const int* orig_elems, int orig_elem_count, const int* new_elems, int new_elem_count);

struct MapMesh;

// SCP mapping: the work mesh is built from the original mesh; new_nodes
// maps each of its nodes to the new mesh.
void map_surfs_by_morph(const int* surfs, int count, MapMesh* mesh, double* deviations, const int* new_nodes,
                        const int* bdy_loop, int bdy_count, const int* orig_elems, const int* new_elems,
                        int new_elem_count);
// SCP mapping through the filtered new-surface driver.
void map_new_surfs(const int* surfs, int count, MapMesh* mesh, double* deviations, const int* new_nodes,
                   const int* bdy_loop, int bdy_count, const int* orig_elems, const int* new_elems,
                   int new_elem_count, int flag, double filter);
// General mapping with the original mesh.
int map_surfs_by_original_mesh(MapMesh* target, const int* surfs, int count, MapMesh* original, double* deviations,
                               int node_count, const int* bdy_loop, int bdy_count);

// The deviation contour of the new mesh, colour range up to top.
void plot_map_deviation(const int* new_nodes, int node_count, const double* deviations, int smallest_new, double top);
// Lets the user click nodes of the new mesh and reports their deviation.
void query_map_deviation(const int* new_nodes, int node_count, const double* deviations);
