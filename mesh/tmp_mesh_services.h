// Services of the meshers that the temporary single-surface meshes call:
// the boundary discretiser and loop checks, the untrimmed, planar and
// trimmed-surface tessellators, the surface-data check and the removal of
// unused new nodes. Every argument by reference; a mesher appends its nodes
// and shells to the model arrays.
#pragma once

#include <vector>

// The discretised boundary of one surface: model points (3 floats each),
// parameter points (2 floats each), the model node made at each point and
// the cumulative point count of each loop; cap the points the arrays may
// take.
struct BdyWorkArrays {
  std::vector<float> xyz, uv;
  std::vector<int> nodes, ends;
  int cap = 0;
};

// The loops of the current surface s discretised into a (box: min x, max x,
// min y, max y, min z, max z; control the element size, element the
// minimum length, half_tolerance the chordal tolerance; planar not read);
// count the loops; error 2 when they do not fit cap, other values above 0
// other failures (mesh/tessellate/bdy_discretise.h).
void discrete_surf_boundries(const int& s, const float* box, BdyWorkArrays& a, int& count, const float& control,
                             const float& element, const float& half_tolerance, const int& planar, int& error);
// The discretised loops of a curved surface rewritten without spikes;
// status 1 (a unchanged) when they cannot be used.
void check_surf_bdy_loops(const int& s, const int& count, BdyWorkArrays& a, int& status);
// A planar trimmed surface meshed in its plane; err1 1 when the element
// table filled, 2 when nothing could be triangulated; err2 not written.
void tessellate_planar_trimmed_surf(const int& s, const int& part, BdyWorkArrays& a, const int& count, int& err1,
                                    int& err2);
// A surface meshed over its whole parameter range (length the chordal
// tolerance, element the smallest grid edge); status 1 on failure, err2
// the grid tessellation's own failure flag (mesh/tessellate/tess_drivers.h).
void tessellate_untrimmed_surf(const int& s, const int& part, const float& length, const float& max_size,
                               const float& element, int& err1, int& err2, int& status);
// A trimmed surface tessellated on its grid (count loops of a; a's loops
// are rewritten as the tessellation leaves them); err2 1 when nothing was
// meshed; status 1 or 2 ask for the domain triangulation (2: first try
// again with a finer boundary).
void tessellate_trimmed_surf(const int& s, const int& part, BdyWorkArrays& a, const int& count,
                             const float& tolerance, const float& max_size, const float& element, int& err1,
                             int& err2, int& status);
// status 1 when the data of a listed surface is faulty (knot order, net).
void check_surf_list(const int* list, const int& count, int& status);

