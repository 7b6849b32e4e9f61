// The part list panel, the shared state of the part dialogs, the
// current-part label, the binder part chooser and the per-part marks.
#include "app/part_list.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Widget.H>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "app/utilities/palette.h"
#include "app/utilities/dialog_placement.h"
#include "app/button_list.h"
#include "app/dialog_builder.h"
#include "app/frame_services.h"
#include "app/messages.h"
#include "app/side_panel.h"
#include "app/window_state.h"
#include "graphics/graphics.h"
#include "model/parts_messages.h"
#include "model/store.h"

// Refreshes the current-part label (graphics layer).
void show_current_label();

ButtonList* PARTLIST = nullptr;
int PARTROWSEL = 0;
int ONOFFLAST = -1;
int LISTROWSEL = -1;
int ONOFFSOLE = 0;
int PICKKIND1 = 2;
int PICKKIND2 = 2;
int* BINDERROWS = nullptr;
int NBINDERROWS = 0;

namespace {

int nparts() { return std::clamp(NPART, 0, PART_SLOTS); }
bool in_rows(int a) { return a >= 1 && a <= PART_SLOTS; }

// Creates the panel; rows are added by the caller.
ButtonList* new_panel(int x, int y, int w, int mode, int n) {
  const int height = part_list_height(n);
  ButtonList* list = init_button_list(x, y, w, height);
  if (!list) {
    print_msg(MSG_PARTS_NO_MEMORY, "part list");
    return nullptr;
  }
  set_button_list_row_height(list, PART_ROW_HEIGHT);
  set_button_list_rows(list, std::min(std::max(n, 1), PART_ROWS_SHOWN));
  set_button_list_mode(list, mode > 0 ? 1 : 0);
  list->end();
  PARTLIST = list;
  return list;
}

void add_part_row(ButtonList* list, int p, void* data, PartRowCallback callback) {
  char label[PART_LABEL_LEN + 1];
  make_part_row_label(p, label);
  add_button_list_item_cb(list, label, static_cast<int>(part_palette_color(p)), TOOLKIT_BLACK,
                          callback, data);
}

void finish_panel(ButtonList* list, int x, int y, int w, int n) {
  list->resize(x, y, w, part_list_height(n));
  ONOFFLAST = -1;
  LISTROWSEL = -1;
  PARTROWSEL = 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// Rows and panels.

int part_list_height(int n) {
  return PART_ROW_HEIGHT * std::min(std::max(n, 1), PART_ROWS_SHOWN);
}

std::string part_name_trimmed(int p) {
  std::string s(PARTNAME[p], PARTNAME_LEN);
  const size_t nul = s.find('\0');
  if (nul != std::string::npos) s.resize(nul);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

void make_part_row_label(int p, char* label) {
  std::memset(label, ' ', PART_LABEL_LEN + 1);
  if (in_rows(p)) {
    for (int k = 0; k < PARTNAME_LEN; ++k) {
      if (PARTNAME[p][k] == '\0') PARTNAME[p][k] = ' ';
      label[k] = PARTNAME[p][k];
    }
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", PARTID[p]);
    for (int k = 0; k < 4 && digits[k]; ++k) label[11 + k] = digits[k];
  }
  label[PART_LABEL_LEN] = '\0';
}

unsigned part_palette_color(int p) {
  return get_palette_color(in_rows(p) ? GATTR[p] - 1 : 14);
}

ButtonList* build_part_list(int x, int y, int w, int mode, void* data, PartRowCallback callback) {
  const int n = nparts();
  ButtonList* list = new_panel(x, y, w, mode, n);
  if (!list) return nullptr;
  for (int p = 1; p <= n; ++p) add_part_row(list, p, data, callback);
  finish_panel(list, x, y, w, n);
  return list;
}

ButtonList* build_part_sublist(int x, int y, int w, int mode, void* data,
                               PartRowCallback callback, int n, const int* parts) {
  if (!parts || n < 0) n = 0;
  ButtonList* list = new_panel(x, y, w, mode, n);
  if (!list) return nullptr;
  for (int i = 0; i < n; ++i) add_part_row(list, parts[i], data, callback);
  finish_panel(list, x, y, w, n);
  return list;
}

ButtonList* build_binder_part_list(int x, int y, int w, int mode, void* data,
                                   PartRowCallback callback) {
  const int n = BINDERROWS ? std::max(NBINDERROWS, 0) : 0;
  ButtonList* list = new_panel(x, y, w, mode, n);
  if (!list) return nullptr;
  for (int p = 1; p <= nparts(); ++p)
    if (is_dfe_binder_part(p) == 1) add_part_row(list, p, data, callback);
  finish_panel(list, x, y, w, n);
  return list;
}

void free_part_list() {
  ButtonList* list = PARTLIST;
  if (!list) return;
  PARTLIST = nullptr;
  if (Fl_Group* parent = list->parent()) parent->remove(list);
  delete_button_list(list);
}

int no_part_list_open() { return PARTLIST ? 0 : 1; }

void mark_part_list_rows(const char* title) {
  ButtonList* list = PARTLIST;
  if (!list || !title) return;
  const int n = std::min(button_list_count(list), nparts());
  if (std::strcmp(title, "Current Part") == 0) {
    if (CURPART < 1 || CURPART > nparts()) return;
    ButtonListItem* item = button_list_item_at(list, CURPART - 1);
    if (!item) return;
    item->button->color(Fl_Color(item->label_color));
    item->button->labelcolor(Fl_Color(item->bg_color));
    item->button->redraw();
  } else if (std::strcmp(title, "Transparent") == 0) {
    for (int r = 0; r < n; ++r) {
      const float t = PARTTRANSP[r + 1];
      if (t > 0.001f && t < 0.999f) {
        set_button_item_color(list, r, TOOLKIT_BLACK);
        set_button_item_label_color(list, r, TOOLKIT_WHITE);
      }
    }
  } else if (std::strcmp(title, "Part Turn On/Off") == 0) {
    for (int r = 0; r < n; ++r)
      if (PARTON[r + 1] == 0) set_button_item_label_color(list, r, TOOLKIT_WHITE);
  }
}

void frame::show_current_part() {
  unsigned colour = get_palette_color(14);
  if (CURPART >= 1 && CURPART <= nparts()) {
    for (int k = 0; k < PARTNAME_LEN; ++k)
      CURPARTTEXT[k] = PARTNAME[CURPART][k] ? PARTNAME[CURPART][k] : ' ';
    colour = part_palette_color(CURPART);
  } else {
    std::memset(CURPARTTEXT, ' ', PARTNAME_LEN);
  }
  CURPARTTEXT[PARTNAME_LEN] = '\0';
  if (CURPARTLABEL) {
    CURPARTLABEL->labelcolor(Fl_Color(colour));
    CURPARTLABEL->redraw();
  }
}

// ---------------------------------------------------------------------------
// Binder part chooser.

namespace {

class BinderPartDlg : public DialogForm {
 public:
  BinderPartDlg(const char* name, int x, int y);
  ~BinderPartDlg() override;
  void run();

  Fl_Widget* close_button = nullptr;
  int pushed = 0;
};

void binder_row_clicked(Fl_Widget*, ButtonListItem* item) {
  ButtonList* list = PARTLIST;
  if (!list || !item) return;
  set_busy_lamp();
  const int r = button_list_index_of(list, item);
  LISTROWSEL = r;
  for (ButtonListItem* it = list->first; it; it = it->next) {
    it->button->color(Fl_Color(TOOLKIT_BLACK));
    it->button->labelcolor(Fl_Color(it->label_color));
    it->button->redraw();
  }
  item->button->labelcolor(Fl_Color(TOOLKIT_BLACK));
  item->button->color(Fl_Color(item->label_color));
  item->button->redraw();
  if (CURPARTLABEL) {
    CURPARTLABEL->labelcolor(item->button->color());
    CURPARTLABEL->redraw();
  }
  show_current_label();
  redraw_graphics();
  if (r >= 0 && r < NBINDERROWS && BINDERROWS) set_current_binder_part(BINDERROWS[r] + 1);
  set_ready_lamp();
}

BinderPartDlg::BinderPartDlg(const char* name, int x, int y) : DialogForm(name, x, y) {
  end();
  NBINDERROWS = 0;
  delete[] BINDERROWS;
  BINDERROWS = new (std::nothrow) int[std::max(nparts(), 1)];
  if (BINDERROWS)
    for (int p = 1; p <= nparts(); ++p)
      if (is_dfe_binder_part(p) == 1) BINDERROWS[NBINDERROWS++] = p - 1;
  const int count = NBINDERROWS;
  if (nparts() == 0)
    size(196, 270);
  else if (count < 6)
    size(196, PART_ROW_HEIGHT * count + 240);
  else
    size(200, 355);
  for (const char* id : {"ID_INPUT1", "ID_INPUT2", "ID_BUTTON1"})
    if (Fl_Widget* w = find_form_control(this, id)) w->hide();
  free_part_list();
  begin();
  ButtonList* list = build_binder_part_list(5, 5, 186, 0, nullptr, binder_row_clicked);
  end();
  if (list) add(list);
  const int l = part_list_height(count);
  close_button = find_form_control(this, "ID_CLOSE");
  if (close_button) {
    close_button->position(5, l + 10);
    close_button->labelsize(12);
  }
  size(196, l + 39);
  if (list && CURPART >= 1 && is_dfe_binder_part(CURPART) == 1) {
    int row = 0;
    for (int i = 0; i < count; ++i)
      if (BINDERROWS[i] == CURPART - 1) row = i;
    if (ButtonListItem* item = button_list_item_at(list, row)) {
      item->button->labelcolor(Fl_Color(TOOLKIT_BLACK));
      item->button->color(Fl_Color(item->label_color));
    }
  }
  int ox = 0, oy = 0;
  get_dialog_origin(&ox, &oy);
  position(ox, oy);
  push_dialog_origin(0, h() + 20, this);
  pushed = 1;
}

BinderPartDlg::~BinderPartDlg() {
  delete[] BINDERROWS;
  BINDERROWS = nullptr;
  NBINDERROWS = 0;
  free_part_list();
  if (pushed) pop_dialog_origin(this);
}

void BinderPartDlg::run() {
  if (!shown()) show();
  print_msg(MSG_PARTS_SELECT, "");
  for (;;) {
    Fl::wait(0.1);
    bool done = false;
    while (Fl_Widget* w = Fl::readqueue())
      if (w == close_button) done = true;
    if (done || !close_button) break;
  }
  print_msg(MSG_READY, "");
  hide();
}

}  // namespace

void select_binder_part() {
  auto* dlg = new (std::nothrow) BinderPartDlg("part_selpart.dlg", 0, 115);
  if (!dlg) {
    print_msg(MSG_PARTS_NO_MEMORY, "part_selpart.dlg");
    return;
  }
  if (dlg->build_result != 1) {
    print_msg(MSG_PARTS_NO_DIALOG, "part_selpart.dlg");
    delete dlg;
    return;
  }
  dlg->set_non_modal();
  dlg->run();
  delete dlg;
}
