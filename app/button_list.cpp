#include "app/button_list.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Pack.H>
#include <FL/Fl_Scroll.H>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

void copy_label(char* slot, const char* text) {
  std::snprintf(slot, BUTTON_LABEL_MAX + 1, "%s", text ? text : "");
}

void show_normal(ButtonListItem* item) {
  item->button->color(Fl_Color(item->bg_color));
  item->button->labelcolor(Fl_Color(item->label_color));
  item->button->redraw();
}

void show_swapped(ButtonListItem* item) {
  item->button->color(Fl_Color(item->label_color));
  item->button->labelcolor(Fl_Color(item->bg_color));
  item->button->redraw();
}

// The scroll bar is there only while the items do not all fit.
void update_scroll_bar(ButtonList* list) {
  list->scroll->type(list->count > list->visible_rows ? Fl_Scroll::VERTICAL_ALWAYS : 0);
  list->scroll->scroll_to(0, 0);
  list->redraw();
}

// Takes the item out of the list and frees it with its button.
void free_item(ButtonList* list, ButtonListItem* item) {
  if (item->prev)
    item->prev->next = item->next;
  else
    list->first = item->next;
  if (item->next)
    item->next->prev = item->prev;
  else
    list->last = item->prev;
  if (item->button) {
    item->button->hide();
    list->pack->remove(item->button);
    delete item->button;
  }
  delete item;
  --list->count;
}

}  // namespace

ButtonList::ButtonList(int x, int y, int w, int h) : Fl_Group(x, y, w, h) {
  x0 = x;
  y0 = y;
  width = w;
  height = h;
  scroll = new Fl_Scroll(x, y, w, h);
  scroll->type(0);
  scroll->box(FL_DOWN_FRAME);
  pack = new Fl_Pack(x, y, w, h);
  pack->type(Fl_Pack::VERTICAL);
  pack->end();
  scroll->end();
  resizable(pack);
  // The list stays the current group, as the toolkit's groups do.
  begin();
}

ButtonList::~ButtonList() {
  while (first) free_item(this, first);
}

void ButtonList::resize(int x, int y, int w, int h) {
  const int dw = w - this->w(), dh = h - this->h();
  Fl_Group::resize(x, y, w, h);
  if (pack) pack->size(pack->w() + dw, pack->h() + dh);
}

ButtonList* init_button_list(int x, int y, int w, int h) {
  return new (std::nothrow) ButtonList(x, y, w, h);
}

void delete_button_list(ButtonList* list) { delete list; }

void set_button_list_row_height(ButtonList* list, int h) {
  if (list) list->row_height = h;
}

void set_button_list_mode(ButtonList* list, int mode) {
  if (list) list->mode = mode;
}

void set_button_list_rows(ButtonList* list, int rows) {
  if (!list) return;
  list->visible_rows = rows;
  const int h = std::max(rows * list->row_height, list->scroll->h());
  list->height = h;
  list->scroll->resize(list->scroll->x(), list->scroll->y(), list->scroll->w(), h);
  list->pack->resize(list->pack->x(), list->pack->y(), list->pack->w(), h);
  // Only the list's own box: the scroll area and the pack are already set.
  list->Fl_Widget::resize(list->x0, list->y0, list->width, h);
  list->init_sizes();
  list->redraw();
}

ButtonListItem* add_button_list_item(ButtonList* list, const char* label, int label_color,
                                     int bg_color) {
  return add_button_list_item_cb(list, label, label_color, bg_color, nullptr, nullptr);
}

ButtonListItem* add_button_list_item_cb(ButtonList* list, const char* label, int label_color,
                                        int bg_color, ButtonItemCallback callback, void* data) {
  if (!list) return nullptr;
  auto* item = new (std::nothrow) ButtonListItem{};
  if (!item) {
    std::printf("Memory malloc failed\n");
    return nullptr;
  }
  item->label_color = label_color;
  item->bg_color = bg_color;
  item->selected = -1;
  item->mode = list->mode;
  copy_label(item->label, label);
  item->callback = callback;
  item->data = data;
  item->list = list;

  // The button is placed by the pack; until it draws, rows follow each
  // other at the row height.
  Fl_Group* saved = Fl_Group::current();
  Fl_Group::current(nullptr);
  auto* button = new (std::nothrow) Fl_Button(list->pack->x(), list->pack->y() + list->count * list->row_height,
                                              list->pack->w(), list->row_height, item->label);
  Fl_Group::current(saved);
  if (!button) {
    std::printf("Memory malloc failed\n");
    delete item;
    return nullptr;
  }
  button->color(Fl_Color(bg_color));
  button->labelcolor(Fl_Color(label_color));
  button->labelfont(FL_HELVETICA_BOLD);
  button->labelsize(12);
  button->box(FL_ENGRAVED_BOX);
  button->callback(button_list_item_clicked, item);
  item->button = button;
  list->pack->add(button);

  item->prev = list->last;
  if (list->last)
    list->last->next = item;
  else
    list->first = item;
  list->last = item;
  ++list->count;
  update_scroll_bar(list);
  return item;
}

void remove_selected_button_items(ButtonList* list) {
  if (!list) return;
  for (ButtonListItem* item = list->first; item;) {
    ButtonListItem* next = item->next;
    if (item->selected > 0) free_item(list, item);
    item = next;
  }
  update_scroll_bar(list);
}

void remove_button_list_item(ButtonList* list, int i) {
  ButtonListItem* item = button_list_item_at(list, i);
  if (!item) return;
  free_item(list, item);
  update_scroll_bar(list);
}

void clear_button_list(ButtonList* list) {
  if (!list) return;
  while (list->first) free_item(list, list->first);
  list->count = 0;
  update_scroll_bar(list);
}

ButtonListItem* button_list_item_at(const ButtonList* list, int i) {
  if (!list || i < 0) return nullptr;
  ButtonListItem* item = list->first;
  for (; item && i > 0; --i) item = item->next;
  return item;
}

int button_list_count(const ButtonList* list) { return list ? list->count : 0; }
ButtonListItem* first_button_list_item(const ButtonList* list) { return list ? list->first : nullptr; }
ButtonListItem* last_button_list_item(const ButtonList* list) { return list ? list->last : nullptr; }

void* button_item_data(const ButtonList* list, int i) {
  ButtonListItem* item = button_list_item_at(list, i);
  return item ? item->data : nullptr;
}

int button_list_index_of(const ButtonList* list, const ButtonListItem* item) {
  if (!list) return -1;
  int i = 0;
  for (const ButtonListItem* p = list->first; p; p = p->next, ++i)
    if (p == item) return i;
  return -1;
}

void set_button_item_label_color(ButtonList* list, int i, int color) {
  if (ButtonListItem* item = button_list_item_at(list, i)) {
    item->button->labelcolor(Fl_Color(color));
    item->button->redraw();
  }
}

void set_button_items_label_color(ButtonList* list, int color) {
  if (!list) return;
  for (ButtonListItem* item = list->first; item; item = item->next) {
    item->button->labelcolor(Fl_Color(color));
    item->button->redraw();
  }
}

void set_button_item_color(ButtonList* list, int i, int color) {
  if (ButtonListItem* item = button_list_item_at(list, i)) {
    item->button->color(Fl_Color(color));
    item->button->redraw();
  }
}

void set_button_items_color(ButtonList* list, int color) {
  if (!list) return;
  for (ButtonListItem* item = list->first; item; item = item->next) {
    item->button->color(Fl_Color(color));
    item->button->redraw();
  }
}

void set_button_item_align(ButtonList* list, int i, int align) {
  if (ButtonListItem* item = button_list_item_at(list, i)) {
    item->button->align(Fl_Align(align));
    item->button->redraw();
  }
}

void set_button_item_label(ButtonList* list, int i, const char* text) {
  ButtonListItem* item = button_list_item_at(list, i);
  if (!item || !text) return;
  copy_label(item->label, text);
  item->button->label(item->label);
  item->button->redraw_label();
}

int button_item_label_color(const ButtonList* list, int i) {
  ButtonListItem* item = button_list_item_at(list, i);
  return item ? int(item->button->labelcolor()) : -1;
}

void set_button_item_selected(ButtonList* list, int i, int a) {
  if (ButtonListItem* item = button_list_item_at(list, i)) item->selected = a > 0 ? 1 : 0;
}

void select_button_item(ButtonList* list, int i) {
  ButtonListItem* item = button_list_item_at(list, i);
  if (!item || item->selected > 0) return;
  Fl_Button* b = item->button;
  const Fl_Color c = b->color();
  b->color(b->labelcolor());
  b->labelcolor(c);
  b->redraw();
  item->selected = 1;
}

void click_button_list_item(ButtonList* list, int i) {
  ButtonListItem* item = button_list_item_at(list, i);
  if (!item) return;
  item->selected = 1;
  button_list_item_clicked(item->button, item);
}

void button_list_item_clicked(Fl_Widget* button, void* data) {
  auto* item = static_cast<ButtonListItem*>(data);
  if (!item) return;
  ButtonList* list = item->list;
  if (item->mode > 0) {
    for (ButtonListItem* p = list ? list->first : nullptr; p; p = p->next) {
      if (p->selected > 0) {
        p->selected = -1;
        show_normal(p);
      }
    }
    item->selected = 1;
    show_swapped(item);
  } else if (item->selected < 0) {
    item->selected = 1;
    show_swapped(item);
  } else {
    item->selected = -1;
    show_normal(item);
  }
  // The position of this very item: rows with the same label (repeated
  // menu texts, empty rows) each answer their own position.
  item->clicked_index = button_list_index_of(list, item);
  if (item->callback) item->callback(button, item);
}
