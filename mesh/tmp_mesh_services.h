// Services of the meshers that the temporary single-surface meshes call:
// the boundary discretiser and loop checks, the untrimmed, planar and
// trimmed-surface meshers, the domain triangulation, the loop filter and
// the surface-data checks. Every argument by reference; a mesher appends
// its nodes and shells to the model arrays.
#pragma once

#include <vector>

// The discretised boundary of one surface: model points (3 floats each),
// parameter points (2 floats each) and the cumulative point count of each
// loop; cap the points the arrays may take.
struct BdyWorkArrays {
  std::vector<float> xyz, uv;
  std::vector<int> ends;
  int cap = 0;
};

// The loops of the current surface s discretised into a (box: min x, max x,
// min y, max y, min z, max z); count the points; error 2 when they do not
// fit cap, other values above 0 other failures.
void discrete_surf_boundries(const int& s, const float* box, BdyWorkArrays& a, int& count, const float& control,
                             const float& element, const float& half_tolerance, const int& planar, int& error);
// status 1 when the discretised loops of a curved surface cannot be used.
void check_surf_bdy_loops(const int& s, const int& count, BdyWorkArrays& a, int& status);
// A planar trimmed surface meshed in its plane; errors above 0 on failure.
void tessellate_planar_trimmed_surf(const int& s, const int& part, BdyWorkArrays& a, const int& count, int& err1,
                                    int& err2);
// A surface meshed over its whole parameter range; status 1 on failure.
void tessellate_untrimmed_surf(const int& s, const int& part, const float& length, const float& max_size,
                               const float& element, int& err1, int& err2, int& status);
// A trimmed surface tessellated; status 1 or 2 ask for the domain
// triangulation (2: first try again with a finer boundary).
void tessellate_trimmed_surf(const int& s, const int& part, BdyWorkArrays& a, const int& count,
                             const float& tolerance, const float& max_size, const float& element, int& err1,
                             int& err2, int& status);
// The discretised loops filtered and packed.
void FILTERLOOPS(const int& planar, BdyWorkArrays& a, int& count);
// A trimmed surface meshed by domain triangulation; both errors 0 on success.
void mesh_surfs_via_dom_trian(const int& s, const int& part, BdyWorkArrays& a, const int& count,
                              const float& tolerance, const float& angle, const float& max_size,
                              const float& element, int& err1, int& err2);
// status 1 when the data of a listed surface is faulty (knot order, net).
void check_surf_list(const int* list, const int& count, int& status);

// Boundary node loops of one surface: the cumulative entry count after each
// loop, and per entry its node and (u, v).
struct SurfBdyLoops {
  std::vector<int> ends, nodes;
  std::vector<float> u, v;
};
// The parameter-space loops of the current surface s rebuilt as segment
// chains with erroneous pieces removed; status 1 on failure.
void del_boundary_errors(const int& s, SurfBdyLoops& loops, int& status);
// A planar surface meshed from its filtered boundary loops (settings 30 and
// 0.5); errors above 0 on failure.
void mesh_planar_section(const int& s, const int& part, SurfBdyLoops& loops, const float& size1,
                         const float& size2, int& err1, int& err2);
// A trimmed surface meshed with triangles from its boundary nodes; fallback
// 1 asks for the domain triangulation instead.
void mesh_free_form_surf(const int& s, const int& part, SurfBdyLoops& loops, const float& tolerance,
                         const float& angle, const float& size1, const float& size2, int& err1, int& err2,
                         int& fallback);
// The filtered boundary node loops of surface s meshed by domain
// triangulation; errors above 0 on failure.
void mesh_surfs_via_dom_trian(const int& s, const int& part, SurfBdyLoops& loops, const float& tolerance,
                              const float& angle, const float& size1, const float& size2, int& err1, int& err2);
// The boundary node loops filtered and packed.
void FILTERLOOPS(const int& planar, SurfBdyLoops& loops);
// The nodes above `first` that no element uses removed, the rest renumbered.
void DROPNEWNODES(const int& first);
