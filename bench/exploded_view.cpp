// The exploded view on a full model: up to about 1,000,000 four-node
// shells (a grid of side x side nodes) in 10 parts. Times the construction
// of the exploded view (boxes of the parts and tools), the node and the
// element pick of the identify buttons, and a repaint of the filled model
// exploded against the same repaint unexploded. Each runs at three model
// sizes so that the fitted complexity shows the growth (linear expected;
// the drawing finds each part's offset in constant time).
//
// Needs an OpenGL context: it opens a small FLTK OpenGL window, so run it
// under a display, e.g. xvfb-run -a -s "-screen 0 1280x1024x24 +extension GLX".
#include <benchmark/benchmark.h>

#include <FL/Fl.H>
#include <FL/gl.h>

#include "app/frame_services.h"
#include "app/utilities/exploded_view.h"
#include "base/view.h"
#include "graphics/graphics.h"
#include "graphics/model_display.h"
#include "graphics/scene.h"
#include "graphics/standard_views.h"
#include "graphics/structures.h"
#include "gl_view.h"
#include "part_bands.h"

namespace {

constexpr int PARTS = 10;
constexpr int WIN_W = 1024, WIN_H = 768;

bench::GlView* g_view = nullptr;
int g_side = 0;

// The grid of side x side nodes, its rows in ten bands (one part each),
// fitted in an isometric view and built filled.
bool setup(int side) {
  if (!bench::open_gl_view(g_view, WIN_W, WIN_H, "exploded view bench")) return false;
  if (g_side == side) return true;
  bench::build_part_bands(side, PARTS, WIN_W, WIN_H);
  for (int p = 1; p <= PARTS; ++p) PARTROLE[p] = 1 + p % 4;  // the four tools of a new model
  DISPOPT[4] = 1;
  NOREPAINT = 1;
  REDRAWMODEL();
  NOREPAINT = -1;
  // The drawing asks the frame for the explosion.
  VIEWSVC.exploded_view_active = frame::exploded_view_active;
  VIEWSVC.exploded_part_offset = frame::exploded_part_offset;
  g_side = side;
  return true;
}

void repaint() { bench::repaint(g_view); }

// Pick positions spread over the view.
void cursor(int k, float& x, float& y) {
  x = float((k * 389) % WIN_W) + 0.3f;
  y = float((k * 613) % WIN_H) + 0.6f;
}

void BM_InitExplodedView(benchmark::State& state) {
  if (!setup(int(state.range(0)))) return state.SkipWithError("no OpenGL context");
  for (auto _ : state) {
    ExplodedView v;
    benchmark::DoNotOptimize(v.boxes);
    if (v.part_count != PARTS) state.SkipWithError("the parts were not boxed");
  }
  state.SetComplexityN(NELEM);
  state.SetItemsProcessed(state.iterations() * NELEM);
}

void BM_IdentifyNodePick(benchmark::State& state) {
  if (!setup(int(state.range(0)))) return state.SkipWithError("no OpenGL context");
  ExplodedView v;
  v.factor = 1.0f;
  int k = 0, found = 0;
  for (auto _ : state) {
    float x = 0, y = 0, p[3];
    cursor(++k, x, y);
    found += pick_exploded_node(v, x, y, p) > 0;
  }
  if (found == 0) state.SkipWithError("no node was found");
  state.SetComplexityN(NELEM);
  state.SetItemsProcessed(state.iterations() * NELEM);
}

void BM_IdentifyElementPick(benchmark::State& state) {
  if (!setup(int(state.range(0)))) return state.SkipWithError("no OpenGL context");
  ExplodedView v;
  v.factor = 1.0f;
  int k = 0, found = 0;
  for (auto _ : state) {
    float x = 0, y = 0;
    cursor(++k, x, y);
    found += pick_exploded_element(v, x, y) > 0;
  }
  if (found == 0) state.SkipWithError("no element was found");
  state.SetComplexityN(NELEM);
  state.SetItemsProcessed(state.iterations() * NELEM);
}

// Steady repaint of the filled model, unexploded or exploded by the factor
// 1 (the controller of the Explode command, active).
void repaint_bench(benchmark::State& state, bool exploded) {
  if (!setup(int(state.range(0)))) return state.SkipWithError("no OpenGL context");
  ExplodeController* c = nullptr;
  if (exploded) {
    c = new ExplodeController();
    c->active = 1;
    c->set_factor(1.0f);
    scale_view_for_explode(*c);
    EXPLODECTL = c;
  }
  if (exploded_view_active() != (exploded ? 1 : 0)) state.SkipWithError("the explosion is not seen");
  repaint();
  for (auto _ : state) repaint();
  EXPLODECTL = nullptr;
  delete c;
  state.SetComplexityN(NELEM);
  state.SetItemsProcessed(state.iterations() * NELEM);
}

// Sides 250, 500 and 1000: 62,001, 249,001 and 998,001 shells.
void sizes(benchmark::internal::Benchmark* b) {
  for (int side : {250, 500, 1000}) b->Arg(side);
}
void BM_RepaintPlain(benchmark::State& state) { repaint_bench(state, false); }
void BM_RepaintExploded(benchmark::State& state) { repaint_bench(state, true); }

BENCHMARK(BM_InitExplodedView)->Apply(sizes)->ArgName("side")->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_IdentifyNodePick)->Apply(sizes)->ArgName("side")->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_IdentifyElementPick)->Apply(sizes)->ArgName("side")->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_RepaintPlain)->Apply(sizes)->ArgName("side")->Unit(benchmark::kMillisecond)->Iterations(10)->Complexity(benchmark::oN);
BENCHMARK(BM_RepaintExploded)->Apply(sizes)->ArgName("side")->Unit(benchmark::kMillisecond)->Iterations(10)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
