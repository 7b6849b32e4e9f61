#include "dieface/mapping/map_records.h"

#include <cstdlib>

void init_map_mesh(MapMesh* m) {
  if (m) *m = MapMesh{};
}

void free_map_mesh(MapMesh* m) {
  if (!m) return;
  std::free(m->mNode);
  std::free(m->mNodeUV);
  std::free(m->mElem);
  *m = MapMesh{};
}

void free_map_chain(MapChain* c) {
  if (c) clear_dyn_array(&c->verts);
}

namespace {

template <class T, class F>
void free_records(DynArray* list, F release) {
  if (!list) return;
  for (int i = 0; i < get_dyn_array_count(list); ++i) {
    auto* r = static_cast<T*>(get_dyn_array_ptr(list, i));
    if (!r) continue;
    release(r);
    delete r;
  }
  clear_dyn_array(list);
}

}  // namespace

void free_vertex_list(DynArray* verts) {
  free_records<MapVertex>(verts, [](MapVertex*) {});
}

void free_loop_list(DynArray* loops) {
  free_records<MapLoop>(loops, [](MapLoop* l) { clear_dyn_array(&l->verts); });
}

void free_chain_list(DynArray* chains) { free_records<MapChain>(chains, free_map_chain); }

void free_surf_loop_lists(DynArray* lists) {
  free_records<SurfLoopList>(lists, [](SurfLoopList* s) { clear_dyn_array(&s->loops); });
}
