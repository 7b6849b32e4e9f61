// The draw-bead force prediction dialog.
#include "app/utilities/drawbead_force_dialog.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "app/utilities/dialog_placement.h"

namespace {

DrawBeadForceDialog* g_open = nullptr;

struct ParamControl {
  const char* id;
  const char* format;
};

// Parameter index -> input and format. 0-8 and 10 are the bead, 11-12 the
// sheet, 13-21 the material, 9 and 22 the miscellaneous parameters.
constexpr ParamControl PARAMS[DRAWBEAD_PARAMS] = {
    {"ID_INPUT3", "%11.5E"},  {"ID_INPUT4", "%11.5E"},  {"ID_INPUT1", "%11.5E"},
    {"ID_INPUT2", "%11.5E"},  {"ID_INPUT8", "%11.5E"},  {"ID_INPUT10", "%11.5E"},
    {"ID_INPUT6", "%11.5E"},  {"ID_INPUT7", "%11.5E"},  {"ID_INPUT9", "%11.5E"},
    {"ID_INPUT22", "%11.5E"}, {"ID_INPUT5", "%11.5E"},  {"ID_INPUT11", "%13.6E"},
    {"ID_INPUT12", "%13.6E"}, {"ID_INPUT13", "%13.6E"}, {"ID_INPUT14", "%13.6E"},
    {"ID_INPUT15", "%13.6E"}, {"ID_INPUT16", "%13.6E"}, {"ID_INPUT17", "%13.6E"},
    {"ID_INPUT18", "%13.6E"}, {"ID_INPUT19", "%13.6E"}, {"ID_INPUT20", "%13.6E"},
    {"ID_INPUT21", "%13.6E"}, {"ID_INPUT23", "%13.6E"}};

constexpr int TYPE_CODES[3] = {8, 6, 4};

// The inputs of the bead's second side, which the second and third types
// do not have.
constexpr const char* SECOND_SIDE[] = {"ID_INPUT2", "ID_INPUT4", "ID_INPUT7", "ID_INPUT9",
                                       "ID_INPUT10"};

// ---- bead sketches ---------------------------------------------------------

// A sketch is a few polylines in the unit square (y down), drawn two pixels
// wide in dark grey on a transparent ground.
struct Pt {
  float x, y;
};

void stamp(unsigned char* rgba, int w, int h, float fx, float fy) {
  const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
  for (int y = y0; y < y0 + 2; ++y) {
    for (int x = x0; x < x0 + 2; ++x) {
      if (x < 0 || y < 0 || x >= w || y >= h) continue;
      unsigned char* p = &rgba[4 * (size_t(y) * size_t(w) + size_t(x))];
      p[0] = p[1] = p[2] = 40;
      p[3] = 255;
    }
  }
}

void polyline(unsigned char* rgba, int w, int h, const std::vector<Pt>& pts) {
  for (size_t i = 1; i < pts.size(); ++i) {
    const float ax = pts[i - 1].x * (w - 2), ay = pts[i - 1].y * (h - 2);
    const float bx = pts[i].x * (w - 2), by = pts[i].y * (h - 2);
    const int steps = 1 + int(2 * std::max(std::fabs(bx - ax), std::fabs(by - ay)));
    for (int s = 0; s <= steps; ++s) {
      const float t = float(s) / float(steps);
      stamp(rgba, w, h, ax + t * (bx - ax), ay + t * (by - ay));
    }
  }
}

// Half a circle from (x0, y) to (x1, y), bulging down (dir 1) or up (-1).
std::vector<Pt> arc_profile(float base, float x0, float x1, float depth, float dir) {
  std::vector<Pt> p{{0.0f, base}, {x0, base}};
  const float pi = 3.14159265f;
  for (int k = 1; k < 24; ++k) {
    const float a = pi * float(k) / 24.0f;
    p.push_back({x0 + (x1 - x0) * (1 - std::cos(a)) / 2, base + dir * depth * std::sin(a)});
  }
  p.push_back({x1, base});
  p.push_back({1.0f, base});
  return p;
}

std::vector<std::vector<Pt>> sketch_lines(int kind) {
  switch (kind) {
    case 0:  // the sheet drawn through the bead
      return {{{0.02f, 0.35f}, {0.85f, 0.35f}},
              {{0.02f, 0.65f}, {0.85f, 0.65f}},
              {{0.85f, 0.2f}, {0.98f, 0.5f}, {0.85f, 0.8f}}};
    case 1:  // round groove of the die
      return {arc_profile(0.1f, 0.3f, 0.7f, 0.8f, 1)};
    case 2:  // round bead of the binder
      return {arc_profile(0.9f, 0.3f, 0.7f, 0.8f, -1)};
    case 3:  // square groove
      return {{{0, 0.1f}, {0.3f, 0.1f}, {0.3f, 0.9f}, {0.7f, 0.9f}, {0.7f, 0.1f}, {1, 0.1f}}};
    case 4:  // square bead
      return {{{0, 0.9f}, {0.3f, 0.9f}, {0.3f, 0.1f}, {0.7f, 0.1f}, {0.7f, 0.9f}, {1, 0.9f}}};
    default:  // step
      return {{{0, 0.9f}, {0.45f, 0.9f}, {0.55f, 0.1f}, {1, 0.1f}}};
  }
}

Fl_RGB_Image* make_sketch(int kind, int w, int h) {
  if (w < 4 || h < 4) return nullptr;
  auto* pixels = new (std::nothrow) unsigned char[size_t(w) * size_t(h) * 4]();
  if (!pixels) return nullptr;
  for (const auto& line : sketch_lines(kind)) polyline(pixels, w, h, line);
  auto* image = new (std::nothrow) Fl_RGB_Image(pixels, w, h, 4);
  if (!image) {
    delete[] pixels;
    return nullptr;
  }
  image->alloc_array = 1;  // the image frees the pixels
  return image;
}

// A group title over its frame: as wide as its text plus `extra`, 15 high.
void size_title(Fl_Widget* w, int extra) {
  if (!w || !w->label()) return;
  fl_font(w->labelfont(), w->labelsize());
  w->size(int(fl_width(w->label())) + extra, 15);
}

void show_if(Fl_Widget* w, bool on) {
  if (!w) return;
  if (on)
    w->show();
  else
    w->hide();
}

// Text that is no number reads as 0.
float read_real(const char* text) {
  if (!text) return 0.0f;
  char* end = nullptr;
  const double v = std::strtod(text, &end);
  if (end == text) return 0.0f;
  const float f = float(v);
  return std::isfinite(f) ? f : 0.0f;
}

}  // namespace

const char* drawbead_param_control(int index) {
  return index >= 0 && index < DRAWBEAD_PARAMS ? PARAMS[index].id : "";
}

const char* drawbead_param_format(int index) {
  return index >= 0 && index < DRAWBEAD_PARAMS ? PARAMS[index].format : "";
}

DrawBeadForceDialog* drawbead_force_dialog() { return g_open; }

DrawBeadForceDialog::DrawBeadForceDialog(int& ok_out, int& type_out, float* params)
    : DialogForm("tools_drawbeadforceprediction.dlg", 0, 110),
      ok(&ok_out),
      type_code(&type_out),
      parameters(params) {
  end();
  size_title(find_form_control(this, "ID_LABEL1"), 22);
  size_title(find_form_control(this, "ID_LABEL4"), 14);
  size_title(find_form_control(this, "ID_LABEL5"), 14);
  size_title(find_form_control(this, "ID_LABEL6"), 18);
  static const char* const type_ids[3] = {"ID_RADIO1", "ID_RADIO2", "ID_RADIO3"};
  for (int k = 0; k < 3; ++k) type_buttons[k] = find_form_control(this, type_ids[k]);
  if (auto* b = dynamic_cast<Fl_Button*>(type_buttons[0])) b->value(1);
  static const char* const sketch_ids[6] = {"ID_LABEL15", "ID_LABEL16", "ID_LABEL17",
                                            "ID_LABEL18", "ID_LABEL19", "ID_LABEL20"};
  for (int k = 0; k < 6; ++k) {
    sketches[k] = find_form_control(this, sketch_ids[k]);
    if (!sketches[k]) continue;
    pictures[k] = make_sketch(k, sketches[k]->w() - 2, sketches[k]->h() - 2);
    sketches[k]->image(pictures[k]);
  }
  for (int k = 3; k < 6; ++k) show_if(sketches[k], false);
  for (int i = 0; i < DRAWBEAD_PARAMS; ++i)
    inputs[i] = dynamic_cast<Fl_Input*>(find_form_control(this, PARAMS[i].id));
  ok_button = find_form_control(this, "ID_OK");
  reset_button = find_form_control(this, "ID_RESET");
  cancel_button = find_form_control(this, "ID_CANCEL");
  fill_inputs();
  // The window's close box ends the dialog like Cancel.
  callback(Fl_Widget::default_callback);
  int x = 0, y = 0;
  get_dialog_origin(&x, &y);
  position(x, y);
  push_dialog_origin(0, h() + 20, this);
  pushed = 1;
}

DrawBeadForceDialog::~DrawBeadForceDialog() {
  hide();
  for (int k = 0; k < 6; ++k) {
    if (sketches[k]) sketches[k]->image(nullptr);
    delete pictures[k];
    pictures[k] = nullptr;
  }
  if (pushed) pop_dialog_origin(this);
  pushed = 0;
}

void DrawBeadForceDialog::fill_inputs() {
  char text[40];
  for (int i = 0; i < DRAWBEAD_PARAMS; ++i) {
    if (!inputs[i]) continue;
    std::snprintf(text, sizeof text, PARAMS[i].format, double(parameters[i]));
    inputs[i]->value(text);
  }
}

void DrawBeadForceDialog::choose_type(int type) {
  selected = type;
  // Sketches: 16 and 17 the first type, 18 and 19 the second, 20 the third.
  show_if(sketches[1], type == 0);
  show_if(sketches[2], type == 0);
  show_if(sketches[3], type == 1);
  show_if(sketches[4], type == 1);
  show_if(sketches[5], type == 2);
  for (const char* id : SECOND_SIDE) show_if(find_form_control(this, id), type == 0);
  redraw();
}

void DrawBeadForceDialog::run() {
  while (result == 0) {
    if (!shown()) show();
    Fl::wait(0.1);
    while (Fl_Widget* w = Fl::readqueue()) {
      if (result != 0) continue;  // the run has ended; the rest is stale
      if (w == type_buttons[0]) {
        choose_type(0);
      } else if (w == type_buttons[1]) {
        choose_type(1);
      } else if (w == type_buttons[2]) {
        choose_type(2);
      } else if (w == reset_button) {
        fill_inputs();
      } else if (w == ok_button) {
        *type_code = TYPE_CODES[selected];
        for (int i = 0; i < DRAWBEAD_PARAMS; ++i)
          parameters[i] = inputs[i] ? read_real(inputs[i]->value()) : 0.0f;
        *ok = 1;
        result = 1;
      } else if (w == cancel_button || w == this) {
        *ok = 0;
        result = 3;
      }
    }
  }
}

void frame::ask_drawbead_parameters(int& ok, int& type, float* parameters) {
  ok = 0;
  if (!parameters) return;
  if (g_open) return;  // one at a time
  auto* d = new (std::nothrow) DrawBeadForceDialog(ok, type, parameters);
  if (!d) return;
  if (d->build_result != 1) {  // no description: nothing to show
    delete d;
    return;
  }
  g_open = d;
  d->set_non_modal();
  d->run();
  g_open = nullptr;
  delete d;
}
