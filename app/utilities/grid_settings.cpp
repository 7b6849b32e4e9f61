#include "app/utilities/grid_settings.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Input.H>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/dialog_builder.h"
#include "app/messages.h"
#include "app/utilities/dialog_placement.h"
#include "app/utilities/work_grid.h"
#include "model/model_services.h"

namespace {

constexpr int MSG_NO_SUCH_LCS = 104318;
constexpr int MSG_MIN_ABOVE_MAX = 104319;
constexpr int MSG_BAD_SPACING = 104320;
enum { CHOICE_GLOBAL = 0, CHOICE_LOCAL = 1, CHOICE_VIEW = 2 };

class GridSettingsDialog : public DialogForm {
 public:
  GridSettingsDialog();
  ~GridSettingsDialog() override { pop_dialog_origin(this); }
  void run();

 private:
  Fl_Choice* coord_ = nullptr;
  Fl_Input* csid_ = nullptr;
  Fl_Button* plane_[3] = {};
  Fl_Input* lo_[3] = {};
  Fl_Input* hi_[3] = {};
  Fl_Input* div_ = nullptr;
  Fl_Widget* default_ = nullptr;
  Fl_Widget* reset_ = nullptr;
  Fl_Widget* ok_ = nullptr;
  Fl_Widget* cancel_ = nullptr;

  void show_range(const float* lo, const float* hi);
  void set_plane(int p);
  void choice_changed();
  bool validate();
};

void put(Fl_Input* in, const char* form, double v) {
  if (!in) return;
  char text[64];
  std::snprintf(text, sizeof text, form, v);
  in->value(text);
}

float get(const Fl_Input* in) { return in ? float(std::atof(in->value())) : 0.0f; }

GridSettingsDialog::GridSettingsDialog() : DialogForm("gui_grid_setting.dlg", 0, 0) {
  end();
  coord_ = dynamic_cast<Fl_Choice*>(find_form_control(this, "ID_CHOICE_COORD"));
  csid_ = dynamic_cast<Fl_Input*>(find_form_control(this, "ID_INPUT_CSID"));
  const char* planes[3] = {"ID_RADIOBOX_UV", "ID_RADIOBOX_VW", "ID_RADIOBOX_WU"};
  const char* los[3] = {"ID_INPUT_MINX", "ID_INPUT_MINY", "ID_INPUT_MINZ"};
  const char* his[3] = {"ID_INPUT_MAXX", "ID_INPUT_MAXY", "ID_INPUT_MAXZ"};
  for (int k = 0; k < 3; ++k) {
    plane_[k] = dynamic_cast<Fl_Button*>(find_form_control(this, planes[k]));
    if (plane_[k]) plane_[k]->type(FL_RADIO_BUTTON);
    lo_[k] = dynamic_cast<Fl_Input*>(find_form_control(this, los[k]));
    hi_[k] = dynamic_cast<Fl_Input*>(find_form_control(this, his[k]));
  }
  div_ = dynamic_cast<Fl_Input*>(find_form_control(this, "ID_INPUT_DIV"));
  default_ = find_form_control(this, "ID_BUTTON_DEFAULT");
  reset_ = find_form_control(this, "ID_BUTTON_RESET");
  ok_ = find_form_control(this, "ID_OK");
  cancel_ = find_form_control(this, "ID_CANCEL");
  if (coord_) {
    coord_->clear();
    coord_->add("Global");
    coord_->add("Local");
    coord_->add("View");
  }
  WorkGrid& g = WORKGRID;
  if (g.frame > get_lcs_count()) g.frame = 0;
  int choice = CHOICE_GLOBAL;
  if (g.frame > 0) choice = CHOICE_LOCAL;
  if (g.frame == -1) {
    choice = CHOICE_VIEW;
    g.plane = 0;
  }
  if (coord_) coord_->value(choice);
  choice_changed();
  grid_range_from_model();
  char text[16];
  std::snprintf(text, sizeof text, "%3d", g.frame);
  if (csid_) csid_->value(text);
  set_plane(g.plane);
  show_range(g.user_min, g.user_max);
  put(div_, "%.3f", g.spacing);
  int x = 0, y = 0;
  get_dialog_origin(&x, &y);
  position(x, y);
  set_non_modal();
  show();
  push_dialog_origin(0, h() + 20, this);
}

void GridSettingsDialog::show_range(const float* lo, const float* hi) {
  for (int k = 0; k < 3; ++k) {
    put(lo_[k], "%.3f", lo[k]);
    put(hi_[k], "%.3f", hi[k]);
  }
}

void GridSettingsDialog::set_plane(int p) {
  for (int k = 0; k < 3; ++k)
    if (plane_[k]) plane_[k]->value(k == p ? 1 : 0);
}

void GridSettingsDialog::choice_changed() {
  const int c = coord_ ? coord_->value() : CHOICE_GLOBAL;
  if (csid_) {
    if (c == CHOICE_LOCAL) csid_->activate();
    else csid_->deactivate();
  }
  if (c == CHOICE_VIEW) set_plane(0);
  for (Fl_Button* b : plane_) {
    if (!b) continue;
    if (c == CHOICE_VIEW) b->deactivate();
    else b->activate();
  }
}

bool GridSettingsDialog::validate() {
  const int c = coord_ ? coord_->value() : CHOICE_GLOBAL;
  const int n = csid_ ? std::atoi(csid_->value()) : 0;
  if (c == CHOICE_LOCAL && (n < 0 || n > get_lcs_count())) {
    print_msg(MSG_NO_SUCH_LCS, "");
    return false;
  }
  const int plane = plane_[0] && plane_[0]->value() ? 0 : plane_[1] && plane_[1]->value() ? 1 : 2;
  float lo[3], hi[3];
  for (int k = 0; k < 3; ++k) {
    lo[k] = get(lo_[k]);
    hi[k] = get(hi_[k]);
    if (lo[k] > hi[k]) {
      print_msg(MSG_MIN_ABOVE_MAX, "");
      return false;
    }
  }
  const float spacing = get(div_);
  if (!(spacing > 0.0f)) {
    print_msg(MSG_BAD_SPACING, "");
    return false;
  }
  const float ex = hi[0] - lo[0], ey = hi[1] - lo[1], ez = hi[2] - lo[2];
  const float e = plane == 0 ? std::min(ey, ex) : plane == 1 ? std::min(ey, ez) : std::min(ex, ez);
  if (spacing >= e / 2.0f) {
    print_msg(MSG_BAD_SPACING, "");
    return false;
  }
  WorkGrid& g = WORKGRID;
  std::memcpy(g.user_min, lo, sizeof lo);
  std::memcpy(g.user_max, hi, sizeof hi);
  g.spacing = spacing;
  g.plane = plane;
  if (c == CHOICE_LOCAL) {
    set_grid_frame_lcs(n);
  } else if (c == CHOICE_VIEW) {
    set_grid_frame_lcs(-1);
    g.plane = 0;
  } else {
    set_grid_frame_lcs(0);
  }
  const int shown = WORKPLANESHOWN;
  hide_work_plane();
  if (shown) show_work_plane();
  return true;
}

void GridSettingsDialog::run() {
  for (;;) {
    Fl::wait(0.1);
    if (!shown()) return;
    while (Fl_Widget* w = Fl::readqueue()) {
      if (w == ok_) {
        if (validate()) return;
      } else if (w == cancel_) {
        return;
      } else if (w == default_) {
        const float lo[3] = {-500, -500, -500}, hi[3] = {500, 500, 500};
        show_range(lo, hi);
      } else if (w == reset_) {
        show_range(WORKGRID.user_min, WORKGRID.user_max);
      } else if (w == coord_) {
        choice_changed();
      }
    }
  }
}

}  // namespace

void run_grid_settings() {
  auto* d = new GridSettingsDialog();
  d->run();
  d->hide();
  delete d;
}
