// The local element size of the die-face paving loop on a front of 15,000
// segments (two graded wavy loops): the sum over the whole front against
// the octree of the front's midpoints, per query with the queried segment
// taken off and put back as the loop does.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "mesh/pavedclean/front_size_index.h"
#include "mesh/pavedclean/local_size_paving.h"
#include "model/nodes_elements.h"
#include "model/store.h"

namespace {

constexpr int kLoop = 7500;

struct Front {
  std::vector<std::unique_ptr<ElemNode>> nodes;
  std::vector<PaveFrontSegment> segs;
  std::unique_ptr<SegmentHeap> heap = std::make_unique<SegmentHeap>();
  Front() {
    set_model_workspace_values();
    NNODE = 0, MAXNID = 0;
    NODECAP = NODE_SLOTS;
    for (double r : {100.0, 40.0}) {
      std::vector<ElemNode*> ring;
      for (int i = 0; i < kLoop; ++i) {
        const double t = 2 * M_PI * std::pow(double(i) / kLoop, 1.6);
        const double rr = r * (1 + 0.1 * std::sin(7 * t));
        const float p[3] = {float(rr * std::cos(t)), float(rr * std::sin(t)), float(0.05 * rr * std::cos(t))};
        nodes.push_back(std::make_unique<ElemNode>());
        nodes.back()->node = add_node(p);
        ring.push_back(nodes.back().get());
      }
      for (int i = 0; i < kLoop; ++i) {
        PaveFrontSegment s;
        s.st = ring[size_t(i)], s.en = ring[size_t((i + 1) % kLoop)];
        const float* a = NODXYZ[s.st->node];
        const float* b = NODXYZ[s.en->node];
        s.length = std::hypot(b[0] - a[0], b[1] - a[1], b[2] - a[2]);
        segs.push_back(s);
      }
    }
    heap->count = 0;
    for (size_t j = 1; j < segs.size() && heap->count < SEGMENT_HEAP_CAP; ++j) heap->slot[++heap->count] = segs[j];
  }
};

void BM_WholeFrontSum(benchmark::State& state) {
  Front f;
  std::mt19937 rng(3);
  for (auto _ : state) {
    float size = 0;
    int err = 0;
    estimate_local_elem_size(*f.heap, f.segs[rng() % f.segs.size()], size, err);
    benchmark::DoNotOptimize(size);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WholeFrontSum)->Unit(benchmark::kMicrosecond);

void BM_FrontSizeIndex(benchmark::State& state) {
  Front f;
  const float box[6] = {-150, -150, -150, 150, 150, 150};
  FrontSizeIndex index(box);
  for (const PaveFrontSegment& s : f.segs) index.add(s);
  std::mt19937 rng(3);
  for (auto _ : state) {
    const PaveFrontSegment& s = f.segs[rng() % f.segs.size()];
    index.remove(s);
    float size = 0;
    int err = 0;
    index.estimate(s, size, err);
    index.add(s);
    benchmark::DoNotOptimize(size);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrontSizeIndex)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
