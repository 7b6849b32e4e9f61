// The symmetry plane of die preparation: one vertical plane (half model)
// or two perpendicular ones (quarter model) given by a line P1 P2 in the
// x-y plane, kept as a current record with a backup; mirroring across the
// line(s), clipping to the outline, and snapping boundary nodes onto the
// plane(s).
#pragma once

struct DbFile;
struct DynArray;

// 17 words, 68 bytes.
struct SymPlane {
  int side;         // side of the plane the surface lines are built towards
  int applied;      // 1 once the binder design applied it
  float z;          // z level of the drawn line
  float p1[2];      // x, y of P1
  float p2[2];      // x, y of P2
  int defined;      // non-zero when P1 and P2 are set
  int kind;         // 2 one plane, 3 two planes
  float outline[8]; // four corners (x, y), counter-clockwise
};
static_assert(sizeof(SymPlane) == 68, "the record is 68 bytes");

extern SymPlane* SYMPLANE;        // the current record, or null
extern SymPlane* SYMPLANEBACKUP;  // its backup, or null
// Set by the symmetric copies: mirror_pt_cb mirrors across the second line.
extern int SYMMIRRORMODE;

void free_sym_plane();
void get_sym_plane_kind(int& kind);
// A heap copy (std::malloc) of the current record and 68; null and 0
// without one.
void pack_sym_plane(void** block, int& length);
// With length 68: both records become the block's words (swapped when the
// file's byte order differs); anything else is ignored.
void unpack_sym_plane(const DbFile& f, const void* block, int length);
void backup_sym_plane();
void restore_sym_plane();
void set_sym_plane_applied();
int is_sym_plane_applied();
int get_sym_line_pts(float* p1, float* p2);
void get_sym_line_dir(const SymPlane* rec, float* point, float* dir);
int get_sym_plane_normal(const SymPlane* rec, float* point, float* normal);
int get_sym_cross_plane_normal(const SymPlane* rec, float* point, float* normal);
// Moves P1 and P2 of the current record by the binder's move or rotation
// (nothing unless both records exist).
void transform_sym_line();
// The source mirrored across the line in x-y (z kept): 1, or 0.
int mirror_pt_2d(const float* src, float* dst, const float* point, const float* dir);
void mirror_pt_cb(const float* src, float* dst);
// Where the infinite line AB crosses the outline, in the direction of AB:
// 1, or 0 with A and B.
int clip_line_to_quad(const float* outline, const float* a, const float* b, float* out1, float* out2);
int clip_line_to_quad_ext(const float* outline, const float* a, const float* b, float* out1, float* out2);
// x, y of the node moved onto the plane(s); out[2] is the caller's.
void snap_node_to_sym_plane(int node, const SymPlane* rec, float* out, double tol);
// Moves the boundary nodes of the elements near the plane(s) onto them;
// with `interactive` 1 the user confirms, adjusts or cancels.
void snap_bdy_nodes_to_sym_plane(double tol, const DynArray* elems, const SymPlane* rec, int interactive);
// Principal directions (2 doubles each) of the points about the centroid:
// 0, or -1.
int fit_principal_axes(const double* x, const double* y, int count, const double* centre, double* first,
                       double* second);
// 1 when mirroring across the first axis fits the points better, else 2.
int choose_sym_axis(const double* x, const double* y, int count, const double* centre, const double* first,
                    const double* second);
// Draws the line (for kind 3 also the perpendicular one) clipped to the
// outline at the record's z level; nothing for kind 0 or no record.
void draw_sym_plane(const SymPlane* rec);
// Fits the symmetry line and the outline to the outer boundary of the
// die: 1, or 0 when there are no boundary nodes.
int fit_sym_line_to_die(float* outline, float& z, float* p1, float* p2);
