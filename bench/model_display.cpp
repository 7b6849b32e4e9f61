// The model display on a full model: about 1,000,000 four-node shells (a
// 1000 x 1000 node grid) in 10 parts. Times the grouping by part, the
// rebuild of the part structures (compile), the first repaint after it and
// a steady repaint in wireframe and in filled display, and the light
// outline of dynamic viewing: its edge tables built, the repaint that
// rebuilds them after a change, and the steady outline repaint (lines and
// points modes).
//
// Needs an OpenGL context: it opens a small FLTK OpenGL window, so run it
// under a display, e.g. xvfb-run -a -s "-screen 0 1280x1024x24 +extension GLX".
#include <benchmark/benchmark.h>

#include <algorithm>

#include <FL/Fl.H>
#include <FL/gl.h>

#include "graphics/graphics.h"
#include "graphics/model_display.h"
#include "graphics/outline.h"
#include "graphics/part_grouping.h"
#include "graphics/standard_views.h"
#include "gl_view.h"
#include "part_bands.h"
#include "graphics/scene.h"
#include "graphics/structures.h"

namespace {

constexpr int SIDE = 1000;
constexpr int PARTS = 10;
constexpr int WIN_W = 1024, WIN_H = 768;

bench::GlView* g_view = nullptr;

bool setup() {
  static bool ready = false;
  if (ready) return true;
  if (!bench::open_gl_view(g_view, WIN_W, WIN_H, "model display bench")) return false;
  // Rows of the grid in ten bands, one part each.
  bench::build_part_bands(SIDE, PARTS, WIN_W, WIN_H);
  ready = true;
  return true;
}

void repaint() { bench::repaint(g_view); }

void rebuild(int style) {
  DISPOPT[4] = style;
  NOREPAINT = 1;
  REDRAWMODEL();
  NOREPAINT = -1;
}

void BM_GroupElementsByPart(benchmark::State& state) {
  if (!setup()) return state.SkipWithError("no OpenGL context");
  const int all = 0;
  for (auto _ : state) ELEMSBYPART(ELEMREC, all);
  state.SetItemsProcessed(state.iterations() * NELEM);
}

void BM_FitWithUsedNodes(benchmark::State& state) {
  if (!setup()) return state.SkipWithError("no OpenGL context");
  for (auto _ : state) FITMODEL();
  state.SetItemsProcessed(state.iterations() * NNODE);
}

// Rebuild (grouping and compile of the ten part structures) of the
// wireframe and the filled display.
void BM_RebuildCompile(benchmark::State& state) {
  if (!setup()) return state.SkipWithError("no OpenGL context");
  const int style = int(state.range(0));
  for (auto _ : state) {
    g_view->make_current();
    gfx_check_gl_context();
    rebuild(style);
    glFinish();
  }
  state.SetItemsProcessed(state.iterations() * NELEM);
}

// The first repaint after a rebuild (the lists are first executed there).
void BM_FirstRepaintAfterRebuild(benchmark::State& state) {
  if (!setup()) return state.SkipWithError("no OpenGL context");
  const int style = int(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    g_view->make_current();
    gfx_check_gl_context();
    rebuild(style);
    glFinish();
    state.ResumeTiming();
    repaint();
  }
}

void BM_SteadyRepaint(benchmark::State& state) {
  if (!setup()) return state.SkipWithError("no OpenGL context");
  const int style = int(state.range(0));
  g_view->make_current();
  gfx_check_gl_context();
  rebuild(style);
  repaint();
  for (auto _ : state) repaint();
  state.SetItemsProcessed(state.iterations() * NELEM);
}

// The outline leaves out shells smaller than a thousandth of the view
// window: with the whole grid in view every cell is that small, so the
// outline benchmarks look at a quarter of the grid (cells of 1 in a window
// of about 250), while the tables still take in every element.
struct CloseView {
  float saved[4];
  CloseView() {
    std::copy(VIEWWIN, VIEWWIN + 4, saved);
    const float cx = 0.5f * (VIEWWIN[0] + VIEWWIN[1]), cy = 0.5f * (VIEWWIN[2] + VIEWWIN[3]);
    const float hx = 0.125f * (VIEWWIN[1] - VIEWWIN[0]), hy = 0.125f * (VIEWWIN[3] - VIEWWIN[2]);
    VIEWWIN[0] = cx - hx, VIEWWIN[1] = cx + hx, VIEWWIN[2] = cy - hy, VIEWWIN[3] = cy + hy;
    build_view_matrices();
  }
  ~CloseView() {
    std::copy(saved, saved + 4, VIEWWIN);
    build_view_matrices();
  }
};

// The outline's edge and face tables over the whole model.
void BM_OutlineTablesBuild(benchmark::State& state) {
  if (!setup()) return state.SkipWithError("no OpenGL context");
  g_view->make_current();
  gfx_check_gl_context();
  rebuild(0);
  CloseView close;
  for (auto _ : state) build_outline_tables();
  state.counters["edges"] = double(outline_edges().size());
  if (outline_edges().empty()) state.SkipWithError("no outline edges were built");
  state.SetItemsProcessed(state.iterations() * NELEM);
}

// Outline modes: 1 lines (drawn in mode 2: the model's lines, surface
// boundaries and characteristic edges), 3 points (drawn in mode 4).
// The repaint after a change of the scene: the tables are rebuilt in it.
void BM_OutlineRepaintAfterChange(benchmark::State& state) {
  if (!setup()) return state.SkipWithError("no OpenGL context");
  g_view->make_current();
  gfx_check_gl_context();
  rebuild(0);
  CloseView close;
  for (auto _ : state) {
    OUTLINEMODE = int(state.range(0));
    SCENECHANGED = 1;
    repaint();
  }
  if (SCENECHANGED != 0 || outline_edges().empty()) state.SkipWithError("the outline was not drawn");
  OUTLINEMODE = 0;
}

void BM_OutlineSteadyRepaint(benchmark::State& state) {
  if (!setup()) return state.SkipWithError("no OpenGL context");
  g_view->make_current();
  gfx_check_gl_context();
  rebuild(0);
  CloseView close;
  OUTLINEMODE = int(state.range(0));
  SCENECHANGED = 1;
  repaint();
  if (SCENECHANGED != 0 || outline_edges().empty()) state.SkipWithError("the outline was not drawn");
  for (auto _ : state) repaint();
  OUTLINEMODE = 0;
  state.SetItemsProcessed(state.iterations() * NELEM);
}

// Styles: 0 wireframe (outlines), 1 filled with edges.
BENCHMARK(BM_GroupElementsByPart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FitWithUsedNodes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildCompile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FirstRepaintAfterRebuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SteadyRepaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_OutlineTablesBuild)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OutlineRepaintAfterChange)->Arg(1)->Arg(3)->ArgName("mode")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OutlineSteadyRepaint)->Arg(1)->Arg(3)->ArgName("mode")->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
