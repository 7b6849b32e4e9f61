// Meshing and deleting binder parts: the part queries the binder dialogs
// share, the proposed element sizes from the die outline, the surface
// mesher's settings for binder meshing, and the two mesh runs (the surface
// list mesher for the binder design dialog, the remesh entries for the
// binder type and multiple-binder dialogs).
#pragma once

#include <vector>

// 1 when part a holds a three- or four-node shell, else 0.
int part_has_shells(int a);
// 1 when a surface belongs to part a, else 0.
int part_has_surf(int a);
// 1 when a part marked in parts (indexed by part) holds a three- or
// four-node shell or a surface, else 0; one pass over each table.
int parts_have_shells_or_surfs(const std::vector<char>& parts);
// The last surface of the binder part; 0 when there is none (or no name).
int binder_part_last_surf();
// Appends the indices of part a's surfaces, in surface order (nothing for
// an index out of range).
void list_part_surf_indices(int a, std::vector<int>& out);

// A binder part (a part of the BINDER set) other than a: for a <= 0 the
// highest-numbered one; else the highest-numbered one below a, or failing
// that the highest-numbered one other than a. -1 when none.
int find_other_binder_part(int a);
// Writes prefix + a two-digit number one above the highest number that
// follows the prefix in a part name ("00" past 99) into out (12 bytes).
void make_numbered_part_name(const char* prefix, char* out);
// Chooses a new binder part name ("C_BINDER", or "BINDERnn" when that is
// taken) into binder_part_name without creating the part.
void propose_binder_part_name();
// As propose_binder_part_name, then creates the part.
void create_binder_part();
// An empty name: create_binder_part; else the named part is created when
// missing.
void ensure_binder_part();
// set_current_binder_part (model/part_neighbours.h): part a becomes the
// binder part (its name taken) and the current part, shown.

// -1 when the DIE set is empty; 0 when no element belongs to a DIE part;
// else 1.
int die_parts_have_elems();
// The mean edge length of the die outline: the longest boundary loop of
// the DIE parts' shells. 0 when there is none.
float die_outline_mean_edge();

// Deletes part a's three- and four-node shells and the nodes no element
// uses any more; surfaces left without shells lose their meshed mark.
void delete_part_shells(int a);
// Deletes the binder part a with everything in it and its addenda, and
// takes it out of the BINDER set; the nodes left unused go only as the
// part-deletion setting says. The binder part name is left to the caller.
void delete_binder_part(int a);

// The surface mesher's settings that binder meshing changes.
struct MeshSettings {
  int elem_type_2d, auto_mesh, auto_plate_normal, remesh_old, per_part, bdy_check, join_mesh, hole_circles;
  int dialog_kind;
  float gap_tol, ignore_hole;
};
void save_mesh_settings(MeshSettings& saved);
void restore_mesh_settings(const MeshSettings& saved);
// Binder meshing: automatic mesh and plate normals on, the part-mesh kind
// (2), gap tolerance 2.5, every other switch off.
void set_binder_mesh_settings();

// Meshes the listed surfaces with the binder controls of the surface list
// mesher (chordal deviation 0.15, angle 20, gap 2.5, free-form mesh); flag
// 1 deletes their old elements first. 0 for an empty list, else 1.
int mesh_surfs_with_sizes(const std::vector<int>& surfs, float max_size, float min_size, int flag);
// mesh_surfs_with_sizes, then the binder part drawn again.
int mesh_binder_plain(const std::vector<int>& surfs, float max_size, float min_size, int flag);
// The binder surface s meshed into the current part with the surface
// remesh entry, the part drawn again.
void mesh_binder_surf(int s, float max_size, float min_size);
// Every surface of part b meshed together (shared edge nodes) with the
// remesh entry of surface sets, gap 0.25; the part drawn again.
void mesh_binder_surf_set(int b, float max_size, float min_size);

// The proposed sizes of the mesh-size question: min from the die outline's
// mean edge (whole_min: truncated to a whole number, at most 1e-6 gives 5;
// otherwise at most 1e-5 gives 5), max = 5 min.
void propose_binder_mesh_sizes(bool whole_min, float& max_size, float& min_size);
