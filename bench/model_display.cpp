// The model display on a full model: about 1,000,000 four-node shells (a
// 1000 x 1000 node grid) in 10 parts. Times the grouping by part, the
// rebuild of the part structures (compile), the first repaint after it and
// a steady repaint in wireframe and in filled display.
//
// Needs an OpenGL context: it opens a small FLTK OpenGL window, so run it
// under a display, e.g. xvfb-run -a -s "-screen 0 1280x1024x24 +extension GLX".
#include <benchmark/benchmark.h>

#include <FL/Fl.H>
#include <FL/Fl_Gl_Window.H>
#include <FL/gl.h>

#include "graphics/graphics.h"
#include "graphics/model_display.h"
#include "graphics/part_grouping.h"
#include "graphics/standard_views.h"
#include "grid_mesh.h"
#include "graphics/structures.h"

namespace {

constexpr int SIDE = 1000;
constexpr int PARTS = 10;
constexpr int WIN_W = 1024, WIN_H = 768;

class BenchView : public Fl_Gl_Window {
 public:
  BenchView() : Fl_Gl_Window(0, 0, WIN_W, WIN_H, "model display bench") {
    mode(FL_RGB | FL_DOUBLE | FL_DEPTH);
  }
  void draw() override {}
};

BenchView* g_view = nullptr;

bool setup() {
  static bool ready = false;
  if (ready) return true;
  g_view = new BenchView();
  g_view->show();
  for (int k = 0; k < 50 && !g_view->shown(); ++k) Fl::wait(0.05);
  Fl::flush();
  g_view->make_current();
  gfx_check_gl_context();
  if (!gfx_gl_ready()) return false;
  bench::build_grid_mesh(SIDE);
  NPART = PARTS;
  for (int p = 1; p <= PARTS; ++p) {
    PARTON[p] = 1;
    GATTR[p] = p;
  }
  // Rows of the grid in ten bands, one part each.
  for (int e = 1; e <= NELEM; ++e) {
    const int row = (e - 1) / (SIDE - 1);
    SETELCODE(ELCODE[e], ELT_SHELL, 1 + row * PARTS / (SIDE - 1), 4, 0, 0, 0);
  }
  IDRAW = -1;
  SHOWNOD = 0;
  DISPOPT[3] = 1;
  VIEWPIX[0] = WINPIXW[0] = WIN_W;
  VIEWPIX[1] = WINPIXW[1] = WIN_H;
  const int zup = 3, iso = 1;
  SETSTDVIEWS(zup, iso);
  FITMODEL();
  glViewport(0, 0, WIN_W, WIN_H);
  ready = true;
  return true;
}

void repaint() {
  g_view->make_current();
  gfx_check_gl_context();
  draw_gl_scene();
  glFinish();
}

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

// Styles: 0 wireframe (outlines), 1 filled with edges.
BENCHMARK(BM_GroupElementsByPart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FitWithUsedNodes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildCompile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FirstRepaintAfterRebuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SteadyRepaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
