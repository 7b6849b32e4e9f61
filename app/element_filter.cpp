#include "app/element_filter.h"

#include <FL/Fl.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Pack.H>
#include <FL/Fl_Scroll.H>

#include <cstdio>
#include <new>

#include "app/utilities/dialog_placement.h"
#include "app/frame_services.h"
#include "app/messages.h"

namespace {

constexpr ElemTypeFilterRow START_TABLE[ELEMTYPEFILTER_ROWS] = {
    {4, 1, "Shell"},      {5, 1, "Solid"},     {1, 1, "Beam"},
    {2, 0, "Rigid Body"}, {9, 0, "Mass"},      {8, 1, "Spot Weld"},
    {7, 1, "Spring/Damper"}, {31, 1, "Thick Shell"}, {3, 1, "Plotel"}};

constexpr int MSG_FILTER_CLOSED = 100226;

int find_row(int type) {
  for (int r = 0; r < ELEMTYPEFILTER_ROWS; ++r)
    if (ELEMTYPEFILTER[r].type == type) return r;
  return -1;
}

// Every item's row and check button to v.
void set_all_items(TypeFilterDlg* d, int v) {
  for (TypeFilterItem* it = d->items; it; it = it->next) {
    ELEMTYPEFILTER[it->row].enabled = v;
    if (it->button) it->button->value(v);
  }
}

void place(Fl_Widget* w, int x, int y, bool separator) {
  if (!w) return;
  w->position(x, y);
  if (separator)
    w->box(FL_DOWN_BOX);
  else
    w->labelsize(12);
}

}  // namespace

ElemTypeFilterRow ELEMTYPEFILTER[ELEMTYPEFILTER_ROWS] = {
    {4, 1, "Shell"},      {5, 1, "Solid"},     {1, 1, "Beam"},
    {2, 0, "Rigid Body"}, {9, 0, "Mass"},      {8, 1, "Spot Weld"},
    {7, 1, "Spring/Damper"}, {31, 1, "Thick Shell"}, {3, 1, "Plotel"}};
int ELEMFILTERON = 0;

int frame::elem_type_filtered(int type) {
  if (ELEMFILTERON == 0) return 0;
  const int r = find_row(type);
  return r >= 0 && ELEMTYPEFILTER[r].enabled == 0 ? 1 : 0;
}

int elem_type_filter_state(int type, int& out) {
  out = 0;
  if (ELEMFILTERON == 0) return -1;
  const int r = find_row(type);
  if (r < 0) return -1;
  out = ELEMTYPEFILTER[r].enabled == 0 ? 1 : 0;
  return r;
}

void reset_elem_type_filter() {
  for (int r = 0; r < ELEMTYPEFILTER_ROWS; ++r) ELEMTYPEFILTER[r] = START_TABLE[r];
  ELEMFILTERON = 0;
}

// ---------------------------------------------------------------------------

TypeFilterDlg::TypeFilterDlg(const char* name, int x, int y) : DialogForm(name, x, y) {
  box(FL_EMBOSSED_BOX);
  begin();
  scroll = new Fl_Scroll(10, 10, 176, 180);
  scroll->box(FL_DOWN_BOX);
  scroll->type(Fl_Scroll::VERTICAL_ALWAYS);
  pack = new Fl_Pack(10, 10, 176, 180);
  pack->type(Fl_Pack::VERTICAL);
  TypeFilterItem** tail = &items;
  for (int r = 0; r < ELEMTYPEFILTER_ROWS; ++r) {
    auto* item = new (std::nothrow) TypeFilterItem{r, nullptr, nullptr};
    if (!item) {
      std::fputs("cann't alloc memory for TypeFilterDlg item.\n", stdout);
      continue;
    }
    auto* b = new Fl_Check_Button(0, 0, 180, 30, ELEMTYPEFILTER[r].label);
    b->type(FL_TOGGLE_BUTTON);
    b->value(ELEMTYPEFILTER[r].enabled != 0 ? 1 : 0);
    b->callback(type_filter_item_changed, item);
    item->button = b;
    *tail = item;
    tail = &item->next;
  }
  pack->end();
  scroll->end();

  select_all = find_form_control(this, "ID_BUTTON1");
  clear_all = find_form_control(this, "ID_BUTTON2");
  ok = find_form_control(this, "ID_OK");
  place(find_form_control(this, "ID_LABEL1"), 1, 194, true);
  place(find_form_control(this, "ID_LABEL2"), 1, 231, true);
  place(select_all, 10, 201, false);
  place(clear_all, 106, 201, false);
  place(ok, 6, 238, false);
  end();
}

TypeFilterDlg::~TypeFilterDlg() {
  hide();
  while (items) {
    TypeFilterItem* next = items->next;
    delete items;
    items = next;
  }
  if (pushed) pop_dialog_origin(this);
  pushed = 0;
}

TypeFilterDlg* init_type_filter_dlg(const char* name, int x, int y) {
  auto* d = new (std::nothrow) TypeFilterDlg(name, x, y);
  if (!d) {
    std::fputs("cannot allocate the type filter dialog.\n", stdout);
    return nullptr;
  }
  if (d->build_result < 0) {
    delete d;
    return nullptr;
  }
  return d;
}

void type_filter_item_changed(Fl_Widget* button, void* data) {
  auto* item = static_cast<TypeFilterItem*>(data);
  auto* b = static_cast<Fl_Check_Button*>(button);
  if (!item || !b || item->row < 0 || item->row >= ELEMTYPEFILTER_ROWS) return;
  ELEMTYPEFILTER[item->row].enabled = b->value() ? 1 : 0;
}

void run_type_filter_dlg(TypeFilterDlg* d) {
  if (!d) return;
  int x = 0, y = 0;
  get_dialog_origin(&x, &y);
  d->position(x, y);
  d->set_non_modal();
  if (!d->shown()) d->show();
  if (!d->pushed) {
    push_dialog_origin(0, d->h() + 20, d);
    d->pushed = 1;
  }
  for (;;) {
    // Bounded wait: a timer may press a button between events.
    Fl::wait(0.1);
    while (Fl_Widget* w = Fl::readqueue()) {
      if (w == d->select_all && w) {
        set_all_items(d, 1);
      } else if (w == d->clear_all && w) {
        set_all_items(d, 0);
      } else if ((w == d->ok && w) || w == d) {
        return;
      }
    }
  }
}

void delete_type_filter_dlg(TypeFilterDlg* d) {
  if (!d) return;
  d->hide();
  print_msg(MSG_FILTER_CLOSED, "");
  delete d;
}
