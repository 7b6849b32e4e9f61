// The model service object: the shells around a node from a node-to-element
// map, the release of node list arrays, and the highlight layer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "geometry/geometry_base.h"
#include "geometry/model_service.h"
#include "graphics/overlays.h"
#include "model/store.h"

namespace {

NodeElemLink* link(int value, NodeElemLink* next = nullptr) {
  auto* l = static_cast<NodeElemLink*>(std::malloc(sizeof(NodeElemLink)));
  l->value = value;
  l->next = next;
  return l;
}

// A chain behind a header, in the given order.
NodeElemLink* chain(const std::vector<int>& values) {
  NodeElemLink* next = nullptr;
  for (auto it = values.rbegin(); it != values.rend(); ++it) next = link(*it, next);
  return link(-1, next);
}

class ModelServiceCase : public ::testing::Test {
 protected:
  void SetUp() override {
    set_model_workspace_values();
    NELEM = 0;
    NPART = 2;
    PARTON[1] = 1;
    PARTON[2] = 0;
  }
  static int elem(int type, int part, int nnode, int id = -1) {
    const int e = ++NELEM;
    for (int& w : ELEMREC[e]) w = 0;
    ELEMREC[e][0] = id < 0 ? e : id;
    SETELCODE(ELCODE[e], type, part, nnode, 0, 0, 0);
    return e;
  }
  ModelService service;
};

TEST_F(ModelServiceCase, CollectsTheShellsOfShownPartsAroundANode) {
  const int hidden = elem(ELT_SHELL, 2, 4), beam = elem(ELT_BEAM, 1, 2);
  const int tri = elem(ELT_SHELL, 1, 3), quad = elem(ELT_SHELL, 1, 4);
  const int deleted = elem(ELT_SHELL, 1, 4, 0), quad8 = elem(ELT_QSHELL, 1, 8);
  NodeElemLink* map[3] = {nullptr, chain({hidden, beam, tri, deleted, quad8, quad, 0}), nullptr};
  DynArray* list = create_dyn_array(DYN_INT);
  append_dyn_array_int(list, 99);  // not cleared first
  EXPECT_EQ(service.collect_node_shells(2, map, list), 2);
  ASSERT_EQ(get_dyn_array_count(list), 3);
  EXPECT_EQ(get_dyn_array_int(list, 1), tri);
  EXPECT_EQ(get_dyn_array_int(list, 2), quad);
  EXPECT_EQ(service.collect_node_shells(1, map, list), 0) << "no chain";
  EXPECT_EQ(service.collect_node_shells(2, nullptr, list), 0);
  EXPECT_EQ(get_dyn_array_count(list), 3);
  // The chain of node 2 freed through the service.
  NodeElemLink** arr = new NodeElemLink*[1]{map[1]};
  service.free_node_lists(&arr, 1);
  EXPECT_EQ(arr, nullptr);
  clear_dyn_array(list);
  std::free(list);
}

TEST_F(ModelServiceCase, FreeingStopsAtTheFirstEmptySlot) {
  NodeElemLink** arr = new NodeElemLink*[5]{chain({1, 2}), chain({3}), link(4), nullptr, chain({5})};
  NodeElemLink* after_gap = arr[4];
  service.free_node_lists(&arr, 5);
  EXPECT_EQ(arr, nullptr);
  // The chain after the gap is still the caller's.
  NodeElemLink** rest = new NodeElemLink*[1]{after_gap};
  service.free_node_lists(&rest, 1);

  // A count out of range deletes the array only.
  NodeElemLink* kept = chain({7});
  NodeElemLink** bad = new NodeElemLink*[1]{kept};
  service.free_node_lists(&bad, -1);
  EXPECT_EQ(bad, nullptr);
  EXPECT_EQ(kept->next->value, 7);
  NodeElemLink** again = new NodeElemLink*[1]{kept};
  service.free_node_lists(&again, 1);
  NodeElemLink** none = nullptr;
  service.free_node_lists(&none, 3);
  EXPECT_EQ(none, nullptr);
}

TEST_F(ModelServiceCase, HighlightOpensAndResets) {
  end_highlight();
  service.start_highlight(0);
  EXPECT_EQ(HLOPEN, 1);
  EXPECT_EQ(HLSTATE, 1);
  service.finish_highlight();
  EXPECT_EQ(HLSTATE, 0);
  EXPECT_EQ(HLOPEN, 1) << "the layer stays shown";
  service.start_highlight(1);
  EXPECT_EQ(HLSTATE, 1);
  service.finish_highlight();
  end_highlight();
}

}  // namespace
