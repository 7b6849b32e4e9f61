// Access layer on the surface storage: surface records (SURFREC) and the
// five pools (SIPOOL headers, SRPOOL reals, SCPXYZ control points, SLOOP
// loop ends, SLPXYZ loop points), the conversion to and from the
// NurbsSurface record, boundary loops, snapshots and deletion marks.
//
// Loop entries of surface a: SURFREC word 7 entries from loop word 8 on,
// model-space loops first, then parameter (u, v, 0) loops. With an odd
// entry count the outer parameter loop is implicit (the whole parameter
// domain). Surface numbers are store indices unless a name says ID.
#pragma once

struct DynArray;
struct NurbsSurface;

// Records.
int get_surf_count();
int get_surf_part(int a);      // 0 for a outside 1..NSURF
int get_surf_part_raw(int a);  // no check
int set_surf_part(int a, int part);
int get_surf_id(int a);  // -1 for a < 1
int set_surf_id(int i, int id);
void set_max_surf_id(int id);
int update_max_surf_id();
int find_surf_by_id(int id);
int get_surf_parts_of_list(const DynArray* list, DynArray* out, int by_index);
int set_surf_parts_from_list(const DynArray* list, const DynArray* parts, int by_index);
int set_surf_parts(const DynArray* list, int part, int by_index);
int get_surf_state(int a);
void set_surf_state(int a, int v);
void set_surf_meshed(int a, int meshed);

// Loops.
int get_surf_loop_entries(int a);
int get_surf_3d_loop_count(int a);
int surf_has_outer_uv_loop(int a);
int get_loop_first_pt(int a, int k, float* out);
// A new zeroed array of count + 1 points (release with free) holding the
// points of loop k; -1 for k outside the surface's loops or no memory.
int copy_loop_pts(int a, int k, float*& out, int& count);
int get_loop_span(int a, int k, float& out);
int list_inner_loops(int a, int* out, int& count);
int get_surf_loop_pts(int a, DynArray* model_pts, DynArray* param_pts);
// Appends x, y, z of the points of the model-space loops (float list);
// the number of points appended, -1 for a surface out of range.
int append_surf_loop_floats(int a, DynArray* list);
// The first, a third-way and a two-thirds-way point of the outer loop
// (9 floats). -1 for a surface out of range or an outer loop of fewer than
// three distinct points (nothing written), else 1.
int get_surf_outer_loop_3pts(int a, float* out);
int list_shown_surfs(DynArray* list);
int count_shown_surfs();
int add_line_from_loop(int a, int k);

// Deletion and compaction.
void delete_db_surf(int a, int compact);
void delete_db_surf_list(const DynArray* list, int compact);
void compact_surfs();

// Conversion to and from NurbsSurface. get_db_surf_nurbs returns a heap
// record (release with free_nurbs_surf, then free) or null.
NurbsSurface* get_db_surf_nurbs(int a, int loop_mode);
int add_db_surf(int part, const NurbsSurface* s);
// n (u, v) float pairs of the points (3 floats each) projected onto
// surface a: 1, or -1 when the surface cannot be loaded or the projection
// fails (the output is then set to zeros).
int project_pts_on_db_surf(int a, const float* points, float* uv, int n);
// Rewrites the loops of surface a at the end of the pools: entry i of the
// list (one per loop entry) is a line index whose points replace the loop,
// or 0 to keep the old loop. 1; -1 (store unchanged) for a surface out of
// range, a list of the wrong length, an unknown line, no memory, or full
// pools (message 101015 for the loop-entry pool, 101017 for loop points).
int add_surf_loops_from_lines(int a, const DynArray* lines);

// Snapshot of one stored surface.
struct SurfSnapshot {
  int rec[10];
  int header[5];
  int nreal;
  float* reals;
  int ncp;
  float (*cp)[3];
  int nloop;
  int* loop_pts;  // points of each loop entry
  int npts;
  float (*pts)[3];
};
SurfSnapshot* snapshot_db_surf(int a);
void free_surf_snapshot(SurfSnapshot* snap);
int restore_db_surf_pts(int a, const SurfSnapshot* snap);
// -1 for a null snapshot or part <= 0, and (store unchanged) after message
// 101013, 101015 or 101017 when the store is full.
int add_db_surf_snapshot(int part, const SurfSnapshot* snap);
