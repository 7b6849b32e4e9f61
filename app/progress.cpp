#include "app/progress.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Slider.H>

#include <cmath>
#include <cstdio>
#include <new>

#include "app/dialog_window.h"
#include "app/frame_services.h"

ProgressDlg* PROGRESSDLG = nullptr;

class ProgressDlg : public DialogWindow {
 public:
  ProgressDlg() : DialogWindow(196, 150, "Wait ...") {}
  ~ProgressDlg() override { hide(); }

  void build();

  char percent[6] = "0%";
  char spare[64] = {};
  char text[PROGRESS_TEXT_MAX + 1] = "Doing ...";
  Fl_Box* text_box = nullptr;
  Fl_Slider* fill = nullptr;
  Fl_Box* percent_box = nullptr;
  Fl_Box* separator = nullptr;
  Fl_Button* abort = nullptr;
};

void ProgressDlg::build() {
  size(300, 128);
  position((Fl::w() - 250) / 2, (Fl::h() - 128) / 2);
  begin();
  text_box = new Fl_Box(5, 5, 290, 24, text);
  text_box->labelsize(12);
  fill = new Fl_Slider(5, 34, 290, 24);
  fill->type(FL_HOR_FILL_SLIDER);
  fill->box(FL_ENGRAVED_BOX);
  fill->selection_color(88);
  fill->range(0, 1);
  fill->value(0);
  percent_box = new Fl_Box(5, 63, 290, 24, "0%");
  percent_box->labelsize(12);
  separator = new Fl_Box(0, 92, 300, 2);
  separator->box(FL_DOWN_BOX);
  abort = new Fl_Button(100, 99, 100, 24, "Abort");
  abort->labelsize(12);
  abort->callback(progress_abort_clicked);
  if (IABORT == -1) abort->deactivate();
  end();
  set_non_modal();
}

namespace {

ProgressDlg* instance() {
  if (!PROGRESSDLG) PROGRESSDLG = init_progress_dlg();
  return PROGRESSDLG;
}

void show_percent(ProgressDlg* dlg, float fraction) {
  std::snprintf(dlg->percent, sizeof dlg->percent, "%d%%", int(std::trunc(fraction * 100.0f)));
  dlg->percent_box->label(dlg->percent);
  dlg->fill->value(fraction);
  dlg->percent_box->redraw();
}

}  // namespace

ProgressDlg* init_progress_dlg() {
  auto* dlg = new (std::nothrow) ProgressDlg();
  if (!dlg) {
    std::printf("Memory malloc failed\n");
    return nullptr;
  }
  dlg->build();
  dlg->show();
  return dlg;
}

void free_progress_dlg(ProgressDlg* dlg) {
  if (dlg == PROGRESSDLG) PROGRESSDLG = nullptr;
  delete dlg;
}

void frame::set_progress_fraction(float& fraction) {
  ProgressDlg* dlg = instance();
  if (!(fraction >= 0.0f)) fraction = 0.0f;  // NaN shows 0 too
  if (fraction > 1.0f) fraction = 1.0f;
  if (!dlg) return;
  show_percent(dlg, fraction);
  if (!dlg->shown()) dlg->show();
  dlg->redraw();
  Fl::flush();
  Fl::check();
}

void frame::set_progress_text(const char* text) {
  ProgressDlg* dlg = instance();
  if (!dlg) return;
  std::snprintf(dlg->text, sizeof dlg->text, "%s", text ? text : "");
  dlg->text_box->label(dlg->text);
  dlg->text_box->redraw_label();
  dlg->redraw();
  Fl::flush();
}

void frame::reset_progress() {
  if (!PROGRESSDLG) {
    instance();
    return;
  }
  ProgressDlg* dlg = PROGRESSDLG;
  dlg->show();
  show_percent(dlg, 0.0f);
  dlg->redraw();
  Fl::flush();
  Fl::check();
}

void frame::close_progress() {
  if (!PROGRESSDLG) return;
  ProgressDlg* dlg = PROGRESSDLG;
  PROGRESSDLG = nullptr;
  dlg->hide();
  delete dlg;
}

void poll_progress_abort() {
  if (PROGRESSDLG && PROGRESSDLG->shown()) Fl::check();
}

void progress_abort_clicked(Fl_Widget*, void*) {
  IABORT = 1;
  if (PROGRESSDLG) PROGRESSDLG->hide();
}

bool progress_view(ProgressView* view) {
  if (!PROGRESSDLG || !view) return false;
  ProgressDlg* d = PROGRESSDLG;
  *view = {d->x(), d->y(), d->w(), d->h(), d->shown() != 0, d->abort->active() != 0,
           d->label(), d->text_box->label(), d->percent_box->label(), d->fill->value()};
  return true;
}

Fl_Button* progress_abort_button() { return PROGRESSDLG ? PROGRESSDLG->abort : nullptr; }
