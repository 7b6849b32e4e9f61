// The part list dialog (current part, transparency, part list).
#include "app/part_current.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Slider.H>
#include <FL/Fl_Widget.H>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "app/utilities/palette.h"
#include "app/utilities/dialog_placement.h"
#include "app/button_list.h"
#include "app/graphics_view.h"
#include "app/icon_bar.h"
#include "app/messages.h"
#include "app/screen_interaction.h"
#include "app/side_panel.h"
#include "app/window_state.h"
#include "graphics/graphics.h"
#include "graphics/model_display.h"
#include "app/part_list.h"
#include "model/part_neighbours.h"
#include "model/part_ops.h"
#include "app/part_summary.h"
#include "model/store.h"

// Refreshes the current-part label (graphics layer).
void show_current_label();

int LISTPICK = 0;
int LISTMODE = 0;
int TRANSPMODE = 0;
int SUMMARYPOS[2] = {0, 0};

namespace {

constexpr int MSG_PICK_KIND = 100289;
constexpr int MSG_SELECT_PART = 100261;
constexpr int MSG_READY = 100226;
constexpr int MSG_NO_ROW = 100287;
constexpr int MSG_CURRENT_HIDDEN = 100288;
constexpr int MSG_OPAQUE = 100893;
constexpr int MSG_TRANSPARENT = 102061;
constexpr float TRANSP_EPS = 0.001f;

// The pick-kind bar: "A" line, "B" element, "C" surface.
void pick_kind_chosen(Fl_Widget*, void* data) {
  const char* d = static_cast<const char*>(data);
  if (!d) return;
  if (d[0] == 'A') PICKKIND2 = 1;
  if (d[0] == 'B') PICKKIND2 = 2;
  if (d[0] == 'C') PICKKIND2 = 3;
}

char KIND_A[] = "A";
char KIND_B[] = "B";
char KIND_C[] = "C";

IconBarItem PICK_KIND_ROWS[] = {
    {ICON_XPM, nullptr, nullptr, nullptr, "Line", pick_kind_chosen, KIND_A, nullptr, 0},
    {ICON_XPM, nullptr, nullptr, nullptr, "Element", pick_kind_chosen, KIND_B, nullptr, 0},
    {ICON_XPM, nullptr, nullptr, nullptr, "Surface", pick_kind_chosen, KIND_C, nullptr, 0},
    {ICON_END, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};

int nparts() { return NPART < 0 ? 0 : (NPART > PART_SLOTS ? PART_SLOTS : NPART); }

bool transparent(int p) { return p >= 1 && p <= nparts() && std::fabs(PARTTRANSP[p]) > TRANSP_EPS; }

// The part name up to its first blank (at most 8 characters).
void set_current_label_text(int p) {
  std::memset(CURPARTTEXT, 0, sizeof CURPARTTEXT);
  for (int k = 0; k < PARTNAME_LEN; ++k) {
    const char c = PARTNAME[p][k];
    if (c == ' ' || c == '\0') break;
    CURPARTTEXT[k] = c;
  }
}

void set_row_colours(int r, int label, int bg) {
  ButtonListItem* item = button_list_item_at(PARTLIST, r);
  if (!item || !item->button) return;
  item->button->labelcolor(Fl_Color(label));
  item->button->color(Fl_Color(bg));
  item->button->redraw();
}

// Row o gets its normal look again, row r its chosen look.
void recolour_rows(int o, int r) {
  if (!PARTLIST) return;
  const int n = button_list_count(PARTLIST);
  if (o >= 0 && o < n) {
    ButtonListItem* item = button_list_item_at(PARTLIST, o);
    if (TRANSPMODE == 1 && transparent(o + 1))
      set_row_colours(o, TOOLKIT_WHITE, item->label_color);
    else
      set_row_colours(o, item->label_color, TOOLKIT_BLACK);
  }
  if (r >= 0 && r < n) {
    ButtonListItem* item = button_list_item_at(PARTLIST, r);
    if (TRANSPMODE == 1 && transparent(r + 1))
      set_row_colours(r, TOOLKIT_BLACK, TOOLKIT_WHITE);
    else
      set_row_colours(r, TOOLKIT_BLACK, item->label_color);
  }
}

// The status-line label shows the part name up to its first blank in the
// given colour.
void label_current(int p, Fl_Color label_colour) {
  show_current_label();
  set_current_label_text(p);
  if (CURPARTLABEL) {
    CURPARTLABEL->labelcolor(label_colour);
    CURPARTLABEL->redraw();
  }
}

void make_current(int p, Fl_Color label_colour) {
  CURPART = p;
  label_current(p, label_colour);
  redraw_graphics();
}

void row_handler(Fl_Widget* button, ButtonListItem* item) {
  if (!PARTLIST || !item) return;
  const char* title = static_cast<const char*>(item->data);
  part_list_row_clicked(button_list_index_of(PARTLIST, item), title ? title : "");
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction and layout.

PartListDlg::PartListDlg(const char* name, int x, int y, const char* title)
    : DialogForm(name, x, y) {
  end();
  // The close box ends the run like OK.
  callback(Fl_Widget::default_callback);
  std::snprintf(title_text, sizeof title_text, "%s", title ? title : "");
  if (build_result < 0) return;
  copy_label(title_text);
  layout_part_list_dlg(this, title_text);
  LISTPICK = 1;
  SUMMARYPOS[0] = this->x();
  SUMMARYPOS[1] = panel_height + this->y() + 160;
  int ox = 0, oy = 0;
  get_dialog_origin(&ox, &oy);
  position(ox, oy);
  push_dialog_origin(0, h() + 20, this);
  pushed = 1;
  built = 1;
}

PartListDlg::~PartListDlg() {
  if (icons) {
    free_icon_bar(icons);
    delete icons;
    icons = nullptr;
  }
  if (pushed) pop_dialog_origin(this);
  pushed = 0;
  free_part_list();
  if (LISTMODE != 0 || LISTPICK != 0) {
    LISTPICK = 0;
    LISTMODE = 0;
    TRANSPMODE = 0;
  }
}

void layout_part_list_dlg(PartListDlg* d, const char* t) {
  const bool is_transp = std::strcmp(t, "Transparent") == 0;
  TRANSPMODE = is_transp ? 1 : 0;
  if (std::strcmp(t, "Current Part") == 0) LISTMODE = 1;
  if (std::strcmp(t, "Part List") == 0) LISTMODE = 3;
  const int n = nparts();
  d->panel_height = n == 0 ? 30 : (n < 6 ? 25 * n : 125);
  const int L = d->panel_height;

  d->label1 = find_form_control(d, "ID_LABEL1");
  if (d->label1) {
    d->label1->position(5, 5);
    d->label1->labelsize(12);
  }
  Fl_Widget* buttons[3] = {find_form_control(d, "ID_BUTTON1"), find_form_control(d, "ID_BUTTON2"),
                           find_form_control(d, "ID_BUTTON3")};
  auto* group = dynamic_cast<Fl_Group*>(find_form_control(d, "ID_GROUP"));
  Fl_Widget* frame = find_form_control(d, "ID_LABEL");
  d->icons = new (std::nothrow) IconBar;
  if (d->icons) {
    init_icon_bar(d->icons, buttons, PICK_KIND_ROWS, group, frame);
    for (int i = 0; i < 3; ++i)
      if (buttons[i]) buttons[i]->tooltip(PICK_KIND_ROWS[i].text);
    if (PICKKIND2 >= 1 && PICKKIND2 <= 3) press_icon(d->icons, PICKKIND2 - 1);
  }
  d->label2 = find_form_control(d, "ID_LABEL2");
  if (d->label2) {
    d->label2->position(5, 84);
    d->label2->labelsize(12);
  }

  free_part_list();
  d->begin();
  ButtonList* list = build_part_list(5, 108, 186, is_transp ? 0 : 1, d->title_text, row_handler);
  d->end();
  if (list && list->parent() != d) d->add(list);
  if (is_transp) LISTMODE = 2;
  if (LISTMODE == 1) LISTROWSEL = CURPART - 1;
  mark_part_list_rows(t);

  d->label3 = find_form_control(d, "ID_LABEL3");
  d->label4 = find_form_control(d, "ID_LABEL4");
  d->slider = dynamic_cast<Fl_Slider*>(find_form_control(d, "ID_SLIDER"));
  int y = 0;
  if (is_transp) {
    if (d->label3) {
      d->label3->position(5, L + 113);
      d->label3->labelsize(12);
    }
    if (d->slider) {
      d->slider->position(5, L + 137);
      d->slider->type(FL_HOR_SLIDER);
      d->slider->bounds(0.0, 1.0);
      d->slider->value(0.75);
      d->slider->slider_size(0.15);
      d->slider->callback(transparency_slider_moved);
    }
    if (d->label4) d->label4->position(0, L + 157);
    y = L + 164;
  } else {
    if (d->label3) d->label3->hide();
    if (d->slider) d->slider->hide();
    if (d->label4) d->label4->position(0, L + 113);
    y = L + 120;
  }
  d->ok = find_form_control(d, "ID_OK");
  if (d->ok) {
    d->ok->position(5, y);
    d->ok->labelsize(12);
  }
  d->size(196, y + 29);
}

PartListDlg* init_part_list_dlg(const char* name, int x, int y, const char* title) {
  auto* d = new (std::nothrow) PartListDlg(name, x, y, title);
  if (!d) {
    print_msg(119501, name);  // out of memory
    return nullptr;
  }
  if (d->build_result < 0) {
    print_msg(119502, name);  // dialog cannot be built
    delete d;
    return nullptr;
  }
  return d;
}

// ---------------------------------------------------------------------------
// Running and closing.

void close_part_list_dlg(PartListDlg*) {
  set_busy_lamp();
  LISTPICK = 0;
  LISTMODE = 0;
  if (SUMMARYOPEN == 1) {
    int mode = 10;
    const int p = LISTROWSEL + 1;
    if (p >= 1 && p <= nparts()) SHOWPART(p, mode);
    SUMMARYOPEN = 0;
  }
  if (TRANSPMODE == 1) reset_highlight();
  TRANSPMODE = 0;
  redraw_graphics();
  set_ready_lamp();
}

void run_part_list_dlg(PartListDlg* d) {
  if (!d) return;
  int kind = 2;
  swap_view_cursor(kind);
  print_msg(MSG_PICK_KIND, "");
  if (!d->shown()) d->show();
  print_msg(MSG_SELECT_PART, "");
  // Pushes are latched (a press and its release often come in the same
  // turn); a Ctrl push starts dynamic viewing and is no pick.
  begin_view_push_latch(1);
  VIEWLPRESS = 0;
  VIEWBTN2 = 0;
  while (LISTPICK == 1) {
    Fl::wait(0.1);
    bool close = false;
    while (Fl_Widget* w = Fl::readqueue())
      if ((d->ok && w == d->ok) || w == d) close = true;
    const bool middle = take_view_push(2);
    const bool left = take_view_push(1);
    if (close || middle) {
      close_part_list_dlg(d);
      break;
    }
    if (left) part_list_view_pick(1);
  }
  end_view_push_latch();
  swap_view_cursor(kind);
}

void delete_part_list_dlg(PartListDlg* d) {
  if (!d) return;
  d->hide();
  delete d;
}

void part_list_dialog(const char* name, const char* title) {
  PartListDlg* d = init_part_list_dlg(name, 0, 115, title);
  if (!d) return;
  d->set_non_modal();
  run_part_list_dlg(d);
  delete_part_list_dlg(d);
}

// ---------------------------------------------------------------------------
// Clicks in the list and in the view.

void part_list_row_clicked(int r, const char* t) {
  if (!PARTLIST || r < 0 || r >= button_list_count(PARTLIST)) return;
  set_busy_lamp();
  ButtonListItem* item = button_list_item_at(PARTLIST, r);
  const Fl_Color c = item->button->color();
  const int o = LISTROWSEL;
  LISTROWSEL = r;
  if (std::strcmp(t, "Current Part") == 0) {
    const int n = button_list_count(PARTLIST);
    for (int i = 0; i < n; ++i) {
      ButtonListItem* it = button_list_item_at(PARTLIST, i);
      set_row_colours(i, it->label_color, TOOLKIT_BLACK);
    }
    set_row_colours(r, TOOLKIT_BLACK, item->label_color);
    make_current(r + 1, c);
    if (PARTON[r + 1] == 0) {
      ring_bell();
      print_msg(MSG_CURRENT_HIDDEN, "");
    }
    print_msg(MSG_READY, "");
    set_ready_lamp();
    return;
  }
  if (std::strcmp(t, "Part List") == 0)
    show_part_summary(SUMMARYPOS[0], SUMMARYPOS[1], r);
  else if (std::strcmp(t, "Transparent") == 0)
    toggle_part_transparency(r);
  recolour_rows(o, r);
  set_ready_lamp();
}

int part_list_view_pick(int e) {
  if (LISTPICK != 1) return e;
  if (e != 1) return 0;
  set_busy_lamp();
  float px = VIEWCURXY[0], py = VIEWCURXY[1], x = 0, y = 0;
  pixel_to_view(px, py, x, y);
  int part = 0;
  const int mode = PICKKIND2 + 1, keep = 1;
  PICKPARTOFF(mode, keep, x, y, part);
  if (part >= 1 && part <= nparts()) {
    const int o = LISTROWSEL;
    LISTROWSEL = part - 1;
    if (LISTMODE == 1) {
      CURPART = part;
      label_current(part, Fl_Color(part_palette_color(part)));
      print_msg(MSG_READY, "");
    } else if (LISTMODE == 3) {
      show_part_summary(SUMMARYPOS[0], SUMMARYPOS[1], part - 1);
    } else if (LISTMODE == 2) {
      toggle_part_transparency(part - 1);
    }
    recolour_rows(o, part - 1);
  }
  set_ready_lamp();
  reset_pick_state();
  return 1;
}

// ---------------------------------------------------------------------------
// Transparency.

void toggle_part_transparency(int r) {
  if (r < 0 || r > nparts() - 1) {
    ring_bell();
    print_msg(MSG_NO_ROW, "");
    return;
  }
  set_busy_lamp();
  const int p = r + 1;
  const std::string name = part_name_trimmed(p);
  if (PARTTRANSP[p] < TRANSP_EPS) {
    PARTTRANSP[p] = DEFTRANSP;
    int mode = 3;
    SHOWPART(p, mode);
    print_msg(MSG_TRANSPARENT, name.c_str());
  } else {
    PARTTRANSP[p] = 0;
    int mode = 2;
    SHOWPART(p, mode);
    print_msg(MSG_OPAQUE, name.c_str());
  }
  redraw_graphics();
  set_ready_lamp();
}

int set_transparency_of_transparent_parts(float v) {
  int changed = 0;
  for (int p = 1; p <= nparts(); ++p)
    if (transparent(p)) {
      PARTTRANSP[p] = v;
      changed = 1;
    }
  if (changed) {
    DEFTRANSP = v;
    CALLREDRAW();
  }
  return changed;
}

void transparency_slider_moved(Fl_Widget* w, void*) {
  auto* slider = dynamic_cast<Fl_Slider*>(w);
  if (!slider) return;
  set_transparency_of_transparent_parts(static_cast<float>(slider->value()));
}
