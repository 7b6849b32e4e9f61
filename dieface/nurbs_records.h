// The NURBS surface record of the die-face kernel, its set-up and release,
// and the few surface services the model's surface storage relies on:
// rebuilding the outer parameter loop, projecting points to (u, v) and the
// kernel's own writer of an untrimmed surface into the model tables.
#pragma once

struct DynArray;

// A tensor-product NURBS surface (polynomial or rational) with its
// boundary loops. Control values, weights: index i * num_v + j (i the u
// index). Loop lists are kind-0 DynArrays whose items are kind-2 (double)
// DynArrays, one per loop.
struct NurbsSurface {
  int num_u;
  int num_v;
  int degree_u;
  int degree_v;
  double* knots_u;  // num_u + degree_u + 1
  double* knots_v;  // num_v + degree_v + 1
  double u_start;
  double u_end;
  double v_start;
  double v_end;
  double* ctrl_x;
  double* ctrl_y;
  double* ctrl_z;
  double* weights;  // owned only when polynomial is 0
  // Evaluation-cache slots: null in every surface the system builds.
  void** patch_cache_x;
  void** patch_cache_y;
  void** patch_cache_z;
  void** patch_cache_w;
  int cache_state_u;
  int cache_state_v;
  void* cache_block_1;
  void* cache_block_2;
  void* cache_block_3;
  void* cache_block_4;
  void* cache_block_5;
  void* cache_block_w;
  void** span_cache_u;
  void** span_cache_v;
  void* cache_block_6;
  void* cache_block_7;
  void* cache_block_8;
  // The seven property integers.
  int closed_u;
  int closed_v;
  int polynomial;  // 1 polynomial, 0 rational
  int reserved_1;
  int reserved_2;
  int reserved_3;
  int trim_state;  // 0, -10 untrimmed (meshed); 1, 10 trimmed (meshed)
  // 1 when the outer parameter loop is stored with the loops (the model
  // surface had an even number of loop entries).
  int even_loop_lines;
  int num_loops;  // model-space and parameter loops together
  DynArray* loops_x;
  DynArray* loops_y;
  DynArray* loops_z;
  DynArray* loops_u;
  DynArray* loops_v;
};

// Empties the record: counts 0, pointers null, range 0..1, polynomial.
// A null record is ignored.
void init_nurbs_surf(NurbsSurface* s);
// Frees every array and loop list of the record (the record itself stays)
// and leaves it empty as after init_nurbs_surf, the range kept. The loop
// lists are released whatever the trim state. A null record is ignored.
void free_nurbs_surf(NurbsSurface* s);
// Frees a list of loops (DynArrays of DynArrays) and nulls it.
void release_loop_list(DynArray*& list);

// Puts the parameter rectangle (u_start..u_end x v_start..v_end, reset to
// the knot range when empty or outside it) first among the parameter loops
// as the outer parameter loop. -1 when the record has no loop lists or its
// outer parameter loop is already stored (even_loop_lines 1), else 1.
int rebuild_surf_outer_loop(NurbsSurface* s);

// Appends a double loop (n values) as a new item of a loop list; the list
// is created when null. -1 when memory runs out, else the loop's index.
int append_nurbs_loop(DynArray*& list, const double* values, int n);

// Surface point of a valid record at (u, v): 0, or -1 for a record that
// cannot be evaluated (counts, knots or arrays missing or inconsistent).
int eval_nurbs_surf_xyz(const NurbsSurface* s, double u, double v, double* xyz);

// Parameters (u, v) of the projection of n points onto the surface: a
// sampled start refined by point inversion (tolerance 0.01, 5 steps),
// clamped to the parameter range. 0, or -1 when the surface cannot be
// evaluated or an argument is missing (nothing written then).
int project_pts_to_surf_uv(const NurbsSurface* s, const double* x, const double* y,
                           const double* z, int n, double* u, double* v);

// The part that receives the surfaces stored by add_nurbs_surf_to_model
// (set and restored by its callers).
extern int new_surf_part;
// Stores the surface, untrimmed, as a new model surface of new_surf_part
// with its model-space outline as the one loop entry (the outer parameter
// loop implicit). New surface index, or -1 (with message 101013, 101015 or
// 101017 when the store is full; without a message for a surface that
// cannot be evaluated).
int add_nurbs_surf_to_model(const NurbsSurface* s);

// Fills the record from model surface n (counts, degrees, knots, weights,
// range, control points, trim state and the trimming loops); what the
// record held is released first. 0, or -1 when n is not a valid surface
// (the record then stays as it was).
int load_db_surf_nurbs(NurbsSurface* s, const int& n);
