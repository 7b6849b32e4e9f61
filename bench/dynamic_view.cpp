// Dynamic viewing on a full model: about 1,000,000 four-node shells (a
// 1000 x 1000 node grid) in 10 parts, turned by a scripted free rotation of
// 100 mouse events, in the full display and in the light outline display
// (Shift with the Ctrl-drag). Each event repaints the view once; the
// counter "repaints" shows that no event repaints more than once.
//
// Needs an OpenGL context: it opens a small FLTK OpenGL window, so run it
// under a display, e.g. xvfb-run -a -s "-screen 0 1280x1024x24 +extension GLX".
#include <benchmark/benchmark.h>

#include <FL/Fl.H>
#include <FL/Fl_Gl_Window.H>
#include <FL/gl.h>

#include "base/view.h"
#include "base/view_events.h"
#include "graphics/graphics.h"
#include "graphics/model_display.h"
#include "graphics/standard_views.h"
#include "grid_mesh.h"

namespace {

constexpr int SIDE = 1000;
constexpr int PARTS = 10;
constexpr int WIN_W = 1024, WIN_H = 768;
constexpr int EVENTS = 100;

class BenchView : public Fl_Gl_Window {
 public:
  BenchView() : Fl_Gl_Window(0, 0, WIN_W, WIN_H, "dynamic viewing bench") {
    mode(FL_RGB | FL_DOUBLE | FL_DEPTH);
  }
  void draw() override {}
};

BenchView* g_view = nullptr;
int g_event = 0;
long g_repaints = 0;

void repaint() {
  g_view->make_current();
  gfx_check_gl_context();
  draw_gl_scene();
  glFinish();
  ++g_repaints;
}

// A drag of 100 events, 3 pixels right and 2 up each; then a click.
void next_event(int* p) {
  ++g_event;
  p[0] = WIN_W / 2 + 3 * (g_event % 60);
  p[1] = WIN_H / 2 - 2 * (g_event % 60);
  p[2] = g_event > EVENTS ? 1 : 0;
}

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
  for (int e = 1; e <= NELEM; ++e) {
    const int row = (e - 1) / (SIDE - 1);
    SETELCODE(ELCODE[e], ELT_SHELL, 1 + row * PARTS / (SIDE - 1), 4, 0, 0, 0);
  }
  IDRAW = -1;
  SHOWNOD = 0;
  DISPOPT[3] = 1;
  DISPOPT[4] = 1;
  VIEWPIX[0] = WINPIXW[0] = WIN_W;
  VIEWPIX[1] = WINPIXW[1] = WIN_H;
  const int zup = 3, iso = 1;
  SETSTDVIEWS(zup, iso);
  FITMODEL();
  glViewport(0, 0, WIN_W, WIN_H);
  NOREPAINT = 1;
  REDRAWMODEL();
  NOREPAINT = -1;
  VIEWSVC.redraw_view_and_flush = repaint;
  VIEWEVENTSVC.wait_view_event_pos = next_event;
  VIEWEVENTSVC.set_view_cursor_pos = [](int, int) {};
  VIEWEVENTSVC.cursor_outside_view = [] { return -1; };
  ready = true;
  return true;
}

// mode 0 the full display, 2 the outline display (lines).
void BM_FreeRotation100Events(benchmark::State& state) {
  if (!setup()) return state.SkipWithError("no OpenGL context");
  OUTLINEMODE = int(state.range(0));
  SCENECHANGED = 1;
  repaint();
  long repaints = 0;
  for (auto _ : state) {
    g_event = 0;
    g_repaints = 0;
    VIEWBUTTON = 1;
    free_rotation();
    repaints += g_repaints;
  }
  OUTLINEMODE = 0;
  state.counters["repaints"] = double(repaints) / double(state.iterations());
  state.counters["ms_per_event"] =
      benchmark::Counter(double(state.iterations()) * EVENTS, benchmark::Counter::kIsRate |
                                                                  benchmark::Counter::kInvert);
}

BENCHMARK(BM_FreeRotation100Events)->Arg(0)->Arg(2)->ArgName("outline")->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
