#include "app/plane_dialog.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Round_Button.H>
#include <FL/fl_draw.H>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "app/utilities/dialog_placement.h"
#include "app/frame_services.h"
#include "app/messages.h"

PlaneDlg* PLANEDLG = nullptr;

namespace {

constexpr const char* GLOBAL_LABELS[3] = {"X-Y Plane", "Y-Z Plane", "X-Z Plane"};
constexpr const char* LOCAL_LABELS[3] = {"U-V Plane", "V-W Plane", "U-W Plane"};

// Width of a label in the widget's own font and size.
int label_width(const Fl_Widget* w, const char* text) {
  fl_font(w->labelfont(), w->labelsize());
  return static_cast<int>(fl_width(text));
}

bool number_char(char c) {
  return (c >= '0' && c <= '9') || c == '-' || c == '.' || c == 'E' || c == 'e';
}

// One input read on OK: a bell and the message per stray character.
float read_input(const Fl_Input* input, int message) {
  int bad = 0;
  const float v = read_plane_number(input ? input->value() : "", bad);
  for (int k = 0; k < bad; ++k) {
    ring_bell();
    print_msg(message, "");
  }
  return v;
}

}  // namespace

float read_plane_number(const char* text, int& bad) {
  bad = 0;
  if (!text) return 0.0f;
  char digits[PLANE_INPUT_MAX + 1];
  int n = 0;
  bool stopped = false;
  for (const char* p = text; *p && p - text < 1024; ++p) {
    if (number_char(*p)) {
      if (!stopped && n < PLANE_INPUT_MAX) digits[n++] = *p;
      continue;
    }
    ++bad;
    // A leading "+" still belongs to the number; any other stray
    // character ends it.
    if (*p == '+' && n == 0 && !stopped)
      digits[n++] = '+';
    else
      stopped = true;
  }
  digits[n] = '\0';
  // Only the characters of a decimal number reach the conversion, so
  // "inf", "nan" and hexadecimal forms never read as numbers.
  const double d = std::strtod(digits, nullptr);
  const float f = static_cast<float>(d);
  if (!std::isfinite(f)) {
    ++bad;
    return 0.0f;
  }
  return f;
}

PlaneDlg::PlaneDlg(const int& local_flag, float& tol, int& plane_out, float& loc, int& status_out)
    : DialogWindow(0, 0, 196, 200, "Define a Plane"),
      status(&status_out),
      local(&local_flag),
      plane(&plane_out),
      tolerance(&tol),
      location(&loc) {
  build_plane_dlg(this);
}

PlaneDlg::~PlaneDlg() {
  hide();
  if (pushed) pop_dialog_origin(this);
  pushed = 0;
  if (PLANEDLG == this) PLANEDLG = nullptr;
}

void build_plane_dlg(PlaneDlg* d) {
  if (!d) return;
  d->begin();
  d->frame = new Fl_Box(5, 10, 186, 95);
  d->frame->box(FL_ENGRAVED_BOX);

  static const char* const TITLE = "Plane Of Coordinate";
  d->frame_title = new Fl_Box(12, 3, 10, 15, TITLE);
  d->frame_title->box(FL_FLAT_BOX);
  d->frame_title->size(label_width(d->frame_title, TITLE) + 4, 15);

  const char* const* labels = (d->local && *d->local != 0) ? LOCAL_LABELS : GLOBAL_LABELS;
  for (int k = 0; k < 3; ++k) {
    auto* b = new Fl_Round_Button(12, 24 + 27 * k, 25, 25, labels[k]);
    b->type(FL_RADIO_BUTTON);
    b->align(FL_ALIGN_RIGHT);
    d->plane_button[k] = b;
  }
  d->plane_button[0]->value(1);
  d->selected = 0;

  auto make_row = [d](int y, const char* label, const char* value, Fl_Box*& box, Fl_Input*& input) {
    box = new Fl_Box(0, y, 10, 22, label);
    box->box(FL_NO_BOX);
    const int w = label_width(box, label);
    box->resize(88 - w, y, w, 22);
    input = new Fl_Input(95, y, 96, 22);
    input->value(value);
    input->maximum_size(PLANE_INPUT_MAX);
  };
  make_row(112, "Location:", "0.000", d->location_label, d->location_input);
  make_row(139, "Tolerance:", "0.500", d->tolerance_label, d->tolerance_input);

  d->separator = new Fl_Box(0, 166, 196, 2);
  d->separator->box(FL_DOWN_BOX);
  d->ok_button = new Fl_Button(5, 173, 88, 24, "OK");
  d->ok_button->labelsize(12);
  d->cancel_button = new Fl_Button(103, 173, 88, 24, "Cancel");
  d->cancel_button->labelsize(12);
  d->end();
  d->size(196, 202);
}

void read_plane_dlg_values(PlaneDlg* d) {
  if (!d) return;
  const float loc = read_input(d->location_input, 100166);
  const float tol = read_input(d->tolerance_input, 100165);
  *d->location = loc;
  *d->tolerance = tol;
  *d->plane = d->selected + 1;
  d->done = 1;
}

void delete_plane_dlg(PlaneDlg* d) { delete d; }

void frame::ask_plane(const int& local, float& tolerance, int& plane, float& location, int& status) {
  if (!PLANEDLG) {
    PlaneDlg* d = new (std::nothrow) PlaneDlg(local, tolerance, plane, location, status);
    if (!d) {
      std::fputs("cannot allocate the plane dialog.\n", stderr);
      status = -1;
      return;
    }
    int x = 0, y = 0;
    get_dialog_origin(&x, &y);
    d->position(x, y);
    push_dialog_origin(0, d->h() + 20, d);
    d->pushed = 1;
    PLANEDLG = d;
  }
  PlaneDlg* d = PLANEDLG;
  d->status = &status;
  d->local = &local;
  d->plane = &plane;
  d->tolerance = &tolerance;
  d->location = &location;
  d->set_non_modal();
  if (!d->shown()) d->show();

  while (d->done == 0) {
    // Bounded wait: a timer may end the dialog between events.
    Fl::wait(0.1);
    while (Fl_Widget* w = Fl::readqueue()) {
      if (d->done != 0) continue;
      if (w == d->ok_button) {
        read_plane_dlg_values(d);
      } else if (w == d->cancel_button || w == d) {
        d->done = -1;
      } else {
        for (int k = 0; k < 3; ++k)
          if (w == d->plane_button[k]) d->selected = k;
      }
    }
  }
  status = d->done;
  delete_plane_dlg(d);
}
