// The curve editor on 1,500 points: a point moved on the canvas by the
// pointer (the table follows by reloading its rows) and an Apply of the
// point table, each with the redraw that follows. The goal for each is
// under 100 ms.
//
// Opens the editor's window: run it under a display, e.g. xvfb-run -a.
#include <benchmark/benchmark.h>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/setup_windows.h"
#include "autosetup/curves/curve_dialog.h"
#include "autosetup/curves/curve_input.h"
#include "base/setup_windows.h"
#include "support/canvas_events.h"

namespace {

constexpr int POINTS = 1500;

CgCrvDlg* g_dialog = nullptr;

bool open_editor() {
  if (g_dialog) return true;
  if (!std::getenv("KESTROVA_PATH")) setenv("KESTROVA_PATH", KV_INSTALL_DIR, 1);
  if (!std::getenv("DISPLAY")) return false;
  install_setup_window_service();
  g_dialog = new CgCrvDlg;
  CsDtCrv curve(CURVE_GENERAL);
  for (int i = 0; i < POINTS; ++i) append_point2d(curve.points(), {double(i), 100 * std::sin(i * 0.01)});
  set_curve_in_dlg(*g_dialog, curve);
  if (!create_wnd_from_template(*g_dialog, 0, 0)) return false;
  SETUPWNDSVC.show_dialog(g_dialog->widget, 0);
  for (int i = 0; i < 50; ++i) Fl::check();
  return true;
}

void draw_now() {
  static_cast<Fl_Widget*>(g_dialog->widget)->redraw();
  Fl::flush();
}

void event_at(int event, double x, double y, int state) {
  kvtest::canvas_event(*g_dialog->canvas, event, x, y, state);
}

void BM_CanvasMove(benchmark::State& state) {
  if (!open_editor()) return state.SkipWithError("no display");
  CgCrvDrw& c = *g_dialog->canvas;
  dispatch_wnd_cmd(g_dialog, "ID_MOVE", 0);
  if (g_dialog->edit_mode != EDIT_MOVE) dispatch_wnd_cmd(g_dialog, "ID_MOVE", 0);
  int k = 0;
  for (auto _ : state) {
    const int i = 100 + (k++ * 37) % 1300;
    const auto* p = static_cast<const CePoint2d*>(c.points.at(i));
    const double x = p->x, y = p->y;
    event_at(FL_MOVE, x, y, 0);
    event_at(FL_PUSH, x, y, FL_BUTTON1);
    event_at(FL_DRAG, x, y + 5, FL_BUTTON1);
    event_at(FL_RELEASE, x, y + 5, 0);
    draw_now();
  }
  if (g_dialog->input->list->get_row_count() != POINTS) state.SkipWithError("the table lost rows");
}

void BM_TableApply(benchmark::State& state) {
  if (!open_editor()) return state.SkipWithError("no display");
  CgCrvIpt& page = *g_dialog->input;
  int k = 0;
  for (auto _ : state) {
    char text[32];
    std::snprintf(text, sizeof text, "%d", k++ % 50);
    page.list->set_cell_text(700, 2, text);
    page.track_row_edit();
    dispatch_wnd_cmd(&page, "ID_BTN_EDIT_APPLY", 0);
    draw_now();
  }
  if (g_dialog->canvas->points.count() != POINTS) state.SkipWithError("the canvas lost points");
}

BENCHMARK(BM_CanvasMove)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(BM_TableApply)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
