// The node selection loop over a full model, driven by scripted dialog
// runs: a window that takes every one of the 90,000 nodes, then a
// reject window over half of them, then Undo of the reject. Membership in
// the selection is a mark per node, so each step is one linear pass
// however large the selection has grown.
#include <benchmark/benchmark.h>

#include <deque>
#include <vector>

#include "graphics/graphics.h"
#include "model/selection.h"
#include "model/store.h"
#include "grid_mesh.h"

namespace {

constexpr int SIDE = 300;

std::deque<int> g_states;
std::deque<std::vector<float>> g_windows;

void scripted_node_dlg(int& node, int& mode) {
  node = 0;
  mode = g_states.empty() ? 1 : g_states.front();
  if (!g_states.empty()) g_states.pop_front();
}
void scripted_window(float& xmin, float& xmax, float& ymin, float& ymax, int& status) {
  std::vector<float> w = g_windows.front();
  g_windows.pop_front();
  xmin = w[0], xmax = w[1], ymin = w[2], ymax = w[3];
  status = 1;
}

void BM_SelectRejectUndoAllNodes(benchmark::State& state) {
  static bool built = false;
  if (!built) {
    bench::build_grid_mesh(SIDE);
    built = true;
  }
  SELUI.node_dlg = scripted_node_dlg;
  SELUI.window = scripted_window;
  std::vector<int> list(NODE_SLOTS + 1);
  for (auto _ : state) {
    // Window (all), reject on, window (left half), undo of the reject, OK.
    g_states = {3, 11, 3, -2, 1};
    g_windows = {{-1, SIDE + 1.0f, -1, SIDE + 1.0f}, {-1, SIDE / 2.0f, -1, SIDE + 1.0f}};
    int count = 0;
    SELNODES(count, list.data());
    benchmark::DoNotOptimize(count);
  }
  state.SetItemsProcessed(state.iterations() * NNODE);
  reset_selection_ui();
}
BENCHMARK(BM_SelectRejectUndoAllNodes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
