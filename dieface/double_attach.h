// Double attach: two stamping parts formed side by side in one die, joined
// by a meshed bridge across the gap between them in the part "DOUBLE".
// The engine finds the facing boundaries of the two parts (the left part A,
// the right part B), the four key nodes that bound the facing stretches, the
// two bridge ends across the gap, builds a Gordon surface through the
// facing boundaries and the key curves, trims and meshes it, and keeps the
// result in the die-face data so that it is read back with the model.
//
// Types: 1 mirrored halves about the saved symmetry line (dfe_symmetry),
// 2 two mirror-image parts whose symmetry line the engine places in the
// middle of the gap, 3 two independent parts. For types 1 and 2 the half of
// the bridge on part A's side is meshed and mirrored.
//
// Results: 1 success, 0 refusal or failure, unless said otherwise. Console
// lines trace the stages.
#pragma once

#include <vector>

struct DynArray;
struct NurbsSurface;
struct SymmetryDef;

// A curve of the network that shapes the bridge surface: dir 1 is a curve
// u = param (across the gap), dir 0 a curve v = param (along it). Curves 0
// and 1 of the list are the two bridge ends (u = 0 and u = 1).
struct KeyCurve {
  float* points;  // x, y, z per point (owned)
  int count;
  float param;
  int id;
  int dir;
};

// One point of a part's outer boundary chain: the segment's first node,
// its coordinates and their projection along `up`.
struct AttachPoint {
  int elem;  // element of the segment + 1
  int node;
  int node2;
  double xyz[3];
  double proj[3];
};

// A boundary corner: the middle node, its neighbours and the cosine of the
// turn.
struct AttachCorner {
  int zero;
  int node, prev, next;
  float cosine;
};

// An iso-parameter curve of a surface (at most 100 samples).
struct IsoCurveSample {
  double fixed;
  int v_fixed;  // 0 for a u-constant sample, 1 for a v-constant one
  int count;
  double t[100];
  double xyz[100][3];
};

struct DoubleAttachEngine {
  int type = 0;
  int sym_backup_state = 0;
  SymmetryDef* sym_backup = nullptr;
  std::vector<int> parts;  // at most 1000 entries
  int seed_elem = 0;
  std::vector<int> gen_surfaces;
  std::vector<int> gen_elems;
  int double_part = -1;
  int loaded = 0;
  std::vector<int> attach_elems;  // left part's elements first
  std::vector<int> bridge_loop;
  std::vector<AttachPoint> chains[2];
  std::vector<AttachCorner> corners[2];
  int key_nodes[4] = {0, 0, 0, 0};
  float avg_seg = 0.0f;
  float max_seg = 0.0f;
  float sym_tol = 0.1f;
  int preview = 0;
  float frame_x[3] = {0, 0, 0};
  float frame_y[3] = {0, 0, 0};
  float frame_z[3] = {0, 0, 0};
  double up[3] = {0, 0, 0};
  // The line through the middle of the gap found for a mirrored attach: a
  // point and a unit direction in the xy plane (gap_line 0 while none).
  int gap_line = 0;
  float gap_point[2] = {0, 0};
  float gap_dir[2] = {0, 0};
  std::vector<KeyCurve*> key_curves;
  std::vector<double> bdy_polyline[2];  // x, y, z per point
  int generated = 0;
  NurbsSurface* bridge_surface = nullptr;
};

constexpr int ATTACH_MAX_PARTS = 1000;

// Lifecycle.
void init_double_attach(DoubleAttachEngine& e);
void free_double_attach(DoubleAttachEngine& e);
// Appends part indices to the engine's part list, each once, up to its
// capacity.
void add_attach_parts(DoubleAttachEngine& e, const std::vector<int>& parts);

// Set-up from the two element lists (left first).
void set_attach_elems(DoubleAttachEngine& e, const int* left, int nleft, const int* right, int nright);
// The same from two int DynArrays of equal, non-zero length; else 0.
int set_attach_elem_lists(DoubleAttachEngine& e, const DynArray* left, const DynArray* right);
// The live 3- and 4-node shells of the parts.
std::vector<int> shells_of_parts(const std::vector<int>& parts);

// Boundary analysis.
// Takes every shell element of a shown part as the elements to attach.
void collect_shown_shells(DoubleAttachEngine& e);
int analyse_double_attach(DoubleAttachEngine& e, int rebuild);
int refresh_attach_bdy(DoubleAttachEngine& e, int extents);
int find_attach_groups(DoubleAttachEngine& e);
// Connected groups of the elements across shared edges (at most `max`);
// the number of groups, or 100 when the maximum was reached.
int split_connected_groups(const std::vector<int>& elems, std::vector<std::vector<int>>& groups, int max);
void orient_attach_chains(DoubleAttachEngine& e);
void find_gap_centre(DoubleAttachEngine& e, float* centre);
int set_attach_frame(DoubleAttachEngine& e);
void find_attach_corners(DoubleAttachEngine& e);
void find_attach_extents(DoubleAttachEngine& e, float targets[2][2][2]);
void build_attach_bdy(DoubleAttachEngine& e);
// A bridge end through the node sequence: the curve between nodes[split-1]
// and nodes[split] sampled into new model nodes (appended to out) about
// `spacing` apart. 1, or 0 when the end nodes coincide with the far ones.
int build_bridge_end(const std::vector<int>& nodes, int split, std::vector<int>& out, float spacing);
void draw_attach_bdy(DoubleAttachEngine& e);
void draw_sym_line(DoubleAttachEngine& e, const float targets[2][2][2], const float* centre);
// 1 when every node of chain 0 has a mirror node on chain 1 within sym_tol;
// else 0 with the failing node's coordinates.
int check_attach_symmetry(DoubleAttachEngine& e, float* failing);

// The mirror line: the gap line when one was found, else the line of
// dfe_symmetry; 0 while there is none. dir is a unit vector.
int attach_sym_line(const DoubleAttachEngine& e, float* point, float* dir);
// Mirror of p about that line (0 while there is none).
int mirror_pt_sym_line(const DoubleAttachEngine& e, float* p);
// Mirror of p about the line through (px, py) along the unit (dx, dy): 1,
// or 0 when the perpendicular misses it. z kept.
int mirror_pt_about_line(const float* p, float* out, const float* point, const float* dir);

// Key curves.
int sample_iso_curve(const NurbsSurface* s, double fixed, int u_fixed, IsoCurveSample& out);
void add_key_curve_rec(DoubleAttachEngine& e, const IsoCurveSample& sample, int id);
void build_bdy_key_curves(DoubleAttachEngine& e);
// Tests a new key curve (direction, parameter) against the list: 1 when it
// may be added, else 0 after message 104788 or 104789.
int check_new_key_curve(const DoubleAttachEngine& e, int dir, float p);
// Adds the key curve at (dir, p) sampled from the bridge surface: 1, or 0
// when refused.
int add_key_curve_at(DoubleAttachEngine& e, int id, int dir, float p);
int remove_key_curve(DoubleAttachEngine& e, int id);
void highlight_key_curve(DoubleAttachEngine& e, int pos);
int resample_key_curves(DoubleAttachEngine& e);
void free_key_curves(DoubleAttachEngine& e);

// Interactive operations of the dialog.
int select_attach_parts(DoubleAttachEngine& e, std::vector<int>& elems, std::vector<int>& parts);
int edit_bdy_key_points(DoubleAttachEngine& e);
int add_key_curve(DoubleAttachEngine& e, int id);
int edit_key_curve(DoubleAttachEngine& e, int id);
int edit_key_curve_mirrored(DoubleAttachEngine& e, int id);

// Bridge surface and mesh.
int generate_double_attach(DoubleAttachEngine& e);
int mesh_bridge(DoubleAttachEngine& e);
int build_bridge_surf(DoubleAttachEngine& e);
void resample_polyline_avg(std::vector<double>& pts);
// Mirror node of each (node, mirror) pair about the line through `point`
// along the unit `dir`: an existing node within 0.01 in x, y and z, else a
// new node. 1, or 0 when a mirror cannot be formed.
int pair_mirror_nodes(DynArray* pairs, const float* point, const float* dir);

// Removal and persistence.
void delete_double_attach_mesh(DoubleAttachEngine& e);
int remove_double_attach(DoubleAttachEngine& e);
void discard_double_attach_part(DoubleAttachEngine& e);
int save_double_attach(DoubleAttachEngine& e);
int read_double_attach(DoubleAttachEngine& e);
