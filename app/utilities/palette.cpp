// The toolkit palette, the colour models and the colour map dialog.
#include "app/utilities/palette.h"

#include <FL/Fl.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Slider.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cstdio>
#include <new>

#include "app/command_table.h"
#include "app/screen_menus.h"
#include "app/startup.h"
#include "app/utilities/colour_map.h"
#include "app/utilities/dialog_placement.h"
#include "base/busy.h"
#include "base/menus.h"
#include "base/messages.h"
#include "edit/display_switches.h"
#include "graphics/model_display.h"
#include "graphics/primitives.h"
#include "model/palette.h"
#include "model/parts_messages.h"
#include "model/undo.h"

namespace {

unsigned builtin_colour(int i) {
  return palette_toolkit_colour(BUILTIN_PALETTE[i + 1][0], BUILTIN_PALETTE[i + 1][1], BUILTIN_PALETTE[i + 1][2]);
}

struct ToolkitPalette {
  unsigned c[PALETTE_COLORS];
  ToolkitPalette() {
    for (int i = 0; i < PALETTE_COLORS; ++i) c[i] = builtin_colour(i);
  }
};
// Before start-up fills it the toolkit palette holds the built-in colours.
ToolkitPalette g_palette;

}  // namespace

unsigned palette_toolkit_colour(int r, int g, int b) {
  if ((r | g | b) == 0) return TOOLKIT_BLACK_INDEX;
  return (unsigned(r) << 24) | (unsigned(g) << 16) | (unsigned(b) << 8);
}

void init_palette_colors() {
  for (int i = 0; i < PALETTE_COLORS; ++i)
    g_palette.c[i] = palette_toolkit_colour(DEFPALETTE[i + 1][0], DEFPALETTE[i + 1][1], DEFPALETTE[i + 1][2]);
  fl_color(fl_color());
}

unsigned get_palette_color(int i) { return g_palette.c[i >= 0 && i < PALETTE_COLORS ? i : 14]; }

int palette_index_of(unsigned colour) {
  for (int i = 0; i < PALETTE_COLORS; ++i)
    if (g_palette.c[i] == colour) return i;
  return 14;
}

void set_part_palette_color(int part, unsigned colour) {
  if (part < 1 || part > GATTR_SLOTS) return;
  GATTR[part] = palette_index_of(colour) + 1;
}

void get_part_palette_color(int part, unsigned& colour) {
  if (part < 1 || part > GATTR_SLOTS) return;
  colour = get_palette_color(GATTR[part] - 1);
}

// ---------------------------------------------------------------------------
// Colour models (HSV to RGB: app/screen_menus.h).

void colour_map_rgb_to_hsv(float r, float g, float b, float& h, float& s, float& v) {
  const float mx = std::max({r, g, b});
  const float mn = std::min({r, g, b});
  v = mx;
  if (mx == 0.0f) {
    h = 0.0f;
    s = 1.0f;
    return;
  }
  s = (mx - mn) / mx;
  if (s == 0.0f) {
    h = 0.0f;
    return;
  }
  const float d = mx - mn;
  const float rc = (mx - r) / d, gc = (mx - g) / d, bc = (mx - b) / d;
  if (r == mx)
    h = g < b ? 5.0f + bc : 1.0f - gc;
  else if (g == mx)
    h = b < r ? 1.0f + rc : 3.0f - bc;
  else
    h = r < g ? 3.0f + gc : 5.0f - rc;
  h /= 6.0f;
}

// ---------------------------------------------------------------------------
// The colour map dialog.

ColorMapDialog* COLORMAPDLG = nullptr;

namespace {

constexpr int HELP_COLOUR_MAP = 721152;
constexpr char DLG_NAME[] = "view_colormap.dlg";
const char* const RGB_NAMES[3] = {"Red", "Green", "Blue"};
const char* const HSV_NAMES[3] = {"Hue", "Saturation", "Luminosity"};
constexpr double HSV_RANGES[3] = {360, 100, 100};

// x 255 (or the like), limited to the top and truncated.
int limit(double v, int top) { return int(std::min(v, double(top))); }

// Writes the value labels from the sliders and moves each along its slider.
void show_value_labels(ColorMapDialog* d) {
  for (int k = 0; k < 3; ++k) {
    Fl_Slider* s = d->sliders[k];
    if (!s) continue;
    const double v = s->value();
    if (d->model == 0)
      std::snprintf(d->value_text[k], sizeof d->value_text[k], "%d", int(v));
    else if (k == 0)
      std::snprintf(d->value_text[k], sizeof d->value_text[k], "%6.1f", v);
    else
      std::snprintf(d->value_text[k], sizeof d->value_text[k], "%4.2f", v / 100.0);
    Fl_Widget* label = d->values[k];
    if (!label) continue;
    label->label(d->value_text[k]);
    const double range = s->maximum() - s->minimum();
    const double fraction = range > 0 ? (v - s->minimum()) / range : 0.0;
    label->position(int(15 + 146 * fraction), label->y());
    if (label->parent()) label->parent()->redraw();
  }
}

// Puts a colour (bytes) on the sliders in the current model.
void show_colour(ColorMapDialog* d, const int* rgb) {
  double v[3] = {double(rgb[0]), double(rgb[1]), double(rgb[2])};
  if (d->model == 1) {
    float h = 0, s = 0, val = 0;
    colour_map_rgb_to_hsv(rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, h, s, val);
    v[0] = std::min(h * 360.0, 360.0);
    v[1] = std::min(s * 100.0, 100.0);
    v[2] = std::min(val * 100.0, 100.0);
  }
  for (int k = 0; k < 3; ++k)
    if (d->sliders[k]) d->sliders[k]->value(v[k]);
  show_value_labels(d);
}

void set_preview(ColorMapDialog* d, unsigned colour) {
  if (!d->preview) return;
  d->preview->color(Fl_Color(colour));
  d->preview->redraw();
}

void set_slider_ranges(ColorMapDialog* d) {
  for (int k = 0; k < 3; ++k) {
    if (d->sliders[k]) d->sliders[k]->bounds(0, d->model == 1 ? HSV_RANGES[k] : 255);
    if (d->names[k]) d->names[k]->label(d->model == 1 ? HSV_NAMES[k] : RGB_NAMES[k]);
    if (d->names[k] && d->names[k]->parent()) d->names[k]->parent()->redraw();
  }
}

}  // namespace

ColorMapDialog::ColorMapDialog(const char* name, int x, int y) : DialogForm(name, x, y) {
  end();
  for (int i = 0; i < PALETTE_COLORS; ++i) {
    PALGET(i + 1, rgb[i]);
    char id[24];
    std::snprintf(id, sizeof id, "ID_BUTTON%d", i);
    buttons[i] = find_form_control(this, id);
    if (!buttons[i]) continue;
    buttons[i]->box(FL_THIN_UP_BOX);
    buttons[i]->color(Fl_Color(get_palette_color(i)));
  }
  preview = find_form_control(this, "ID_LABEL_BOX");
  if (preview) preview->color(FL_WHITE);
  model_choice = dynamic_cast<Fl_Choice*>(find_form_control(this, "ID_CHOICE"));
  if (model_choice) {
    model_choice->clear();
    model_choice->add("RGB");
    model_choice->add("HSV");
    model_choice->value(0);
  }
  static const char* const name_ids[3] = {"ID_LABEL_RED", "ID_LABEL_GREEN", "ID_LABEL_BLUE"};
  static const char* const value_ids[3] = {"ID_LABEL_RED255", "ID_LABEL_GREEN0", "ID_LABEL_BLUE0"};
  for (int k = 0; k < 3; ++k) {
    char id[24];
    std::snprintf(id, sizeof id, "ID_SLIDER%d", k + 1);
    sliders[k] = dynamic_cast<Fl_Slider*>(find_form_control(this, id));
    if (sliders[k]) {
      sliders[k]->type(FL_HOR_SLIDER);
      sliders[k]->slider_size(0.2);
      sliders[k]->step(1);
      sliders[k]->bounds(0, 255);
      sliders[k]->value(0);
    }
    names[k] = find_form_control(this, name_ids[k]);
    if (names[k]) names[k]->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
    values[k] = find_form_control(this, value_ids[k]);
  }
  set_button = find_form_control(this, "ID_BUTTON_SET");
  default_button = find_form_control(this, "ID_BUTTON_DEFAULT");
  ok_button = find_form_control(this, "ID_OK");
  selected = 0;
  model = 0;
  set_preview(this, get_palette_color(0));
  show_colour(this, rgb[0]);
}

ColorMapDialog::~ColorMapDialog() = default;

void colour_map_select(ColorMapDialog* d, int index) {
  if (!d || index < 0 || index >= PALETTE_COLORS) return;
  d->selected = index;
  set_preview(d, d->buttons[index] ? unsigned(d->buttons[index]->color()) : get_palette_color(index));
  show_colour(d, d->rgb[index]);
}

void colour_map_set_model(ColorMapDialog* d, int model) {
  if (!d || model == d->model) return;
  int rgb[3];
  colour_map_slider_rgb(d, rgb);
  d->model = model == 1 ? 1 : 0;
  set_slider_ranges(d);
  show_colour(d, rgb);
}

void colour_map_slider_rgb(const ColorMapDialog* d, int* rgb) {
  double v[3] = {};
  for (int k = 0; k < 3; ++k) v[k] = d->sliders[k] ? d->sliders[k]->value() : 0.0;
  if (d->model == 0) {
    for (int k = 0; k < 3; ++k) rgb[k] = std::clamp(int(v[k]), 0, 255);
    return;
  }
  float r = 0, g = 0, b = 0;
  hsv_to_rgb(float(v[0] / 360.0), float(v[1] / 100.0), float(v[2] / 100.0), r, g, b);
  rgb[0] = limit(r * 255.0, 255);
  rgb[1] = limit(g * 255.0, 255);
  rgb[2] = limit(b * 255.0, 255);
}

void colour_map_slider_moved(ColorMapDialog* d) {
  if (!d) return;
  int rgb[3];
  colour_map_slider_rgb(d, rgb);
  show_value_labels(d);
  // The toolkit palette takes the colour at once; the button, the working
  // copy and the drawing colours wait for Set.
  const unsigned colour = palette_toolkit_colour(rgb[0], rgb[1], rgb[2]);
  g_palette.c[d->selected] = colour;
  set_preview(d, colour);
}

void colour_map_set(ColorMapDialog* d) {
  if (!d) return;
  set_busy_lamp();
  set_main_cursor(0);
  int rgb[3];
  colour_map_slider_rgb(d, rgb);
  const int i = d->selected;
  for (int k = 0; k < 3; ++k) d->rgb[i][k] = rgb[k];
  const unsigned colour = palette_toolkit_colour(rgb[0], rgb[1], rgb[2]);
  g_palette.c[i] = colour;
  if (d->buttons[i]) {
    d->buttons[i]->color(Fl_Color(colour));
    d->buttons[i]->redraw();
  }
  PALSET(i + 1, rgb);
  set_colour_rgb(i + 2, rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f);
  REDRAWMODEL();
  set_ready_lamp();
  set_main_cursor(1);
}

void colour_map_default(ColorMapDialog* d) {
  if (!d) return;
  init_palette_colors();
  for (int i = 0; i < PALETTE_COLORS; ++i) {
    const int* def = DEFPALETTE[i + 1];
    PALSET(i + 1, def);
    for (int k = 0; k < 3; ++k) d->rgb[i][k] = def[k];
    if (d->buttons[i]) {
      d->buttons[i]->color(Fl_Color(get_palette_color(i)));
      d->buttons[i]->redraw();
    }
    PARTLISTRGB565[i + 1] = 0;
    set_colour_rgb(i + 2, def[0] / 255.0f, def[1] / 255.0f, def[2] / 255.0f);
  }
  colour_map_select(d, d->selected);
}

void colour_map_command() {
  HELPCTX = HELP_COLOUR_MAP;
  begin_command();
  lock_menus(0);
  int x = 0, y = 0;
  get_dialog_origin(&x, &y);
  auto* d = new (std::nothrow) ColorMapDialog(DLG_NAME, x, y);
  if (!d || d->build_result != 1) {
    print_msg(d ? MSG_PARTS_NO_DIALOG : MSG_PARTS_NO_MEMORY, DLG_NAME);
    delete d;
    lock_menus(1);
    end_command();
    HELPCTX = 0;
    return;
  }
  d->set_non_modal();
  d->position(x, y);
  d->show();
  push_dialog_origin(0, d->h() + 20, d);
  COLORMAPDLG = d;

  int result = 0;
  while (result == 0) {
    Fl::wait(0.1);
    while (Fl_Widget* w = Fl::readqueue()) {
      if (result != 0) continue;
      for (int i = 0; i < PALETTE_COLORS; ++i)
        if (w == d->buttons[i]) colour_map_select(d, i);
      if (w == d->model_choice) colour_map_set_model(d, d->model_choice->value());
      for (int k = 0; k < 3; ++k)
        if (w == d->sliders[k]) colour_map_slider_moved(d);
      if (w == d->set_button) colour_map_set(d);
      if (w == d->default_button) colour_map_default(d);
      if (w == d->ok_button) {
        set_menu_item_active("View", 1);
        print_msg(MSG_READY, "");
        for (int i = 1; i <= PALETTE_COLORS; ++i) GATTR[1000 + i] = i;
        result = 1;
      }
    }
    if (result == 0 && !d->shown()) {
      set_menu_item_active("View", 1);
      result = -1;
    }
  }
  COLORMAPDLG = nullptr;
  d->hide();
  pop_dialog_origin(d);
  delete d;
  lock_menus(1);
  // begin_command marks a running command until end_command: without it
  // every later command (and closing the program) would wait for ever.
  end_command();
  HELPCTX = 0;
}
