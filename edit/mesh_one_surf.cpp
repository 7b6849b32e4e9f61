#include "edit/mesh_one_surf.h"

#include <cmath>
#include <vector>

#include "geometry/bdy_seg_tree.h"
#include "geometry/bdy_single.h"
#include "geometry/surf_shape.h"
#include "mesh/afront_bdy_clean.h"
#include "mesh/afront_mesher.h"
#include "mesh/loop_filter.h"
#include "mesh/mesh_turns.h"
#include "model/store.h"

// The settings of the one-surface mesh: the tool-mesh defaults (largest
// size 30, smallest 0.5, chordal deviation 0.15, feature angle 19.9
// degrees).
void MESHSURFTRI(const int& s) {
  if (s < 1 || s > NSURF || SURFREC[s][6] < 1) return;
  const int nnode = NNODE, maxnid = MAXNID, nelem = NELEM, maxeid = MAXEID;
  auto restore = [&] { NNODE = nnode, MAXNID = maxnid, NELEM = nelem, MAXEID = maxeid; };
  const float max_size = 30.0f, min_size = 0.5f, chord = 0.15f, cosang = std::cos(0.347321f);
  ModelBox box;
  model_loop_box(s, box.v);
  std::vector<int> ends(SINGLE_BDY_LOOPS + 1), nodes(SINGLE_BDY_ENTRIES + 1);
  std::vector<float> u(SINGLE_BDY_ENTRIES + 1), v(SINGLE_BDY_ENTRIES + 1);
  int nloops = 0, error = 0;
  mesh_single_surf_boundary(s, box, ends.data(), u.data(), v.data(), nodes.data(), nloops, max_size, min_size, chord,
                            cosang, error);
  if (error != 0 || nloops < 1) return restore();
  int status = 0;
  del_boundary_errors(s, nloops, ends.data(), nodes.data(), SINGLE_BDY_ENTRIES, u.data(), v.data(), status);
  if (status != 0) return restore();
  std::vector<float> seglen;
  std::vector<int> lends;
  int planar = 0;
  check_surf_planar(s, planar);
  FILTERLOOPS(planar, nodes.data(), ends.data(), nloops, u.data(), v.data(), seglen, lends);
  int elem_status = 0, node_status = 0, fail = 0;
  const int part = SURFREC[s][1];
  mesh_surfs_via_dom_trian(s, part, nodes.data(), nloops, ends.data(), u.data(), v.data(), seglen.data(),
                           lends.data(), chord, cosang, max_size, min_size, elem_status, node_status, fail);
  if (fail != 0 || elem_status != 0 || node_status != 0 || NELEM == nelem) restore();
}
