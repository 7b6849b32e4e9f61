// The surface mapping engines: rebuild the selected surfaces so that they
// follow a parameterised work mesh, new surfaces in the part "NEWSURFS".
// Every record of a run lives for one call; what lasts is the part, the
// new surfaces, the boundary nodes of the topology and the deviation
// entries the fitting writes.
#pragma once

#include "geometry/geometry_base.h"

struct MapMesh;

// The last mapping distance (0.5 at start): the surface mapping dialog sets
// it at every Apply; the mapping check of morphing offers it.
extern double LAST_MAP_DISTANCE;

// General mapping by projection of the surfaces' boundaries onto the
// target mesh. deviations: node_count entries, the largest reported with
// message 104701.
int map_surfs_by_projection(const int* surfs, int count, MapMesh* target, double* deviations, int node_count,
                            DynArray* bdy_loop);
// General mapping through the surfaces' own mesh; -1 when that cannot be
// done (the caller then maps by projection).
int map_surfs_by_own_mesh(MapMesh* target, const int* surfs, int count, double* deviations, int node_count,
                          DynArray* bdy_loop);
// The fitting passes over the surfaces of one run (classification and the
// refits); they store the new surfaces in part and write deviations.
void fit_mapped_surfs(const int* surfs, int count, MapMesh* target, const DynArray* verts, const DynArray* loops,
                      const DynArray* surf_loops, const DynArray* chains, int part, double* deviations);

// Places every vertex (DYN_PTR of MapVertex) on the target mesh: the
// nearest point of its triangles, with that triangle and the weights.
void project_verts_to_map_mesh(const MapMesh* target, DynArray* verts, int show);
// One SurfLoopList per surface: the loops naming it, in loop order.
void build_surf_loop_lists(const int* surfs, int count, const DynArray* loops, DynArray* surf_loops);
// Cuts the loops into chains: segments keyed by their vertex pair take the
// surfaces of every loop that has them; consecutive segments with the same
// pair of sides form one chain, a whole loop of one pair a closed chain.
void build_map_chains(const DynArray* loops, DynArray* chains);

// Deletes the elements above elem_mark (highest first) and the nodes above
// node_mark when no element is left that uses them, and compacts the
// surface tables, all without messages. Older nodes stay, free or not.
void remove_temporary_elems(int elem_mark, int node_mark);
