// The mesh checker's judgement of the elements of the model against a
// region chain (nodes indexed from 1, n positions, closing to the first)
// on the plane z = 0.
#pragma once

#include <Geom_Plane.hxx>
#include <gp_Ax3.hxx>

#include <set>
#include <vector>

#include "mesh_checker.h"
#include "model/nodes_elements.h"
#include "model/store.h"

namespace region_judge {

inline mesh_check::Report judge(const std::vector<int>& chain, int n) {
  std::vector<mesh_check::Elem> elems;
  std::set<int> used;
  for (int e = 1; e <= NELEM; ++e) {
    mesh_check::Elem m;
    get_elem_nodes(e, m.count, m.n.data());
    for (int k = 0; k < m.count; ++k) used.insert(m.n[k]);
    elems.push_back(m);
  }
  std::vector<std::pair<int, int>> segs;
  for (int k = 1; k <= n; ++k) segs.push_back({chain[k], chain[k % n + 1]});
  return mesh_check::check(
      elems, segs, used, [](int i) { return std::array<double, 3>{NODXYZ[i][0], NODXYZ[i][1], NODXYZ[i][2]}; },
      Handle(Geom_Surface)(new Geom_Plane(gp_Ax3())));
}

}  // namespace region_judge
