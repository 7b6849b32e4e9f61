#include "app/chooser_widgets.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cstring>

DropDownButton::DropDownButton(int x, int y, int w, int h) : Fl_Menu_Button(x, y, w, h) {
  box(FL_DOWN_BOX);
  color(FL_WHITE);
  down_box(FL_NO_BOX);
  textsize(14);
  textcolor(FL_BLACK);
  align(FL_ALIGN_LEFT);
}

void DropDownButton::set_items(const std::vector<FilterItem>& items) {
  const int keep = value();
  menu(nullptr);
  texts_.clear();
  items_.clear();
  for (const FilterItem& it : items) texts_.push_back(it.text);
  for (std::size_t i = 0; i < items.size(); ++i) {
    Fl_Menu_Item m{};
    m.text = texts_[i].c_str();
    m.flags = items[i].divider_after ? FL_MENU_DIVIDER : 0;
    m.labelsize_ = 14;
    m.labelcolor_ = FL_BLACK;
    m.labelfont_ = FL_HELVETICA;
    items_.push_back(m);
  }
  items_.push_back(Fl_Menu_Item{});
  menu(items_.data());
  if (keep >= 0 && keep < item_count()) value(keep);
  redraw();
}

const char* DropDownButton::item_text(int i) const {
  return i >= 0 && i < item_count() ? texts_[i].c_str() : "";
}

void DropDownButton::draw() {
  draw_box(FL_DOWN_BOX, FL_WHITE);
  const int dx = Fl::box_dx(FL_DOWN_BOX), dy = Fl::box_dy(FL_DOWN_BOX);
  const int bx = x() + dx, by = y() + dy, bw = w() - 2 * dx, bh = h() - 2 * dy;
  if (const Fl_Menu_Item* m = mvalue()) {
    fl_push_clip(bx + 2, by, bw - 16, bh);
    fl_font(m->labelfont_, m->labelsize_ ? m->labelsize_ : 14);
    fl_color(FL_BLACK);
    fl_draw(m->text, bx + 3, by, bw - 18, bh, FL_ALIGN_LEFT | FL_ALIGN_CLIP);
    fl_pop_clip();
  }
  // The arrow: two grey lines meeting at the bottom.
  const int ax = x() + w() - 12, ay = y() + h() / 2 - 2;
  fl_color(FL_DARK3);
  fl_line(ax - 4, ay, ax, ay + 4);
  fl_line(ax, ay + 4, ax + 4, ay);
  if (Fl::focus() == this) draw_focus();
}

int DropDownButton::handle(int event) {
  if (event == FL_PUSH) {
    if (!menu() || !menu()->text) return 1;
    const Fl_Menu_Item* m = menu()->pulldown(x(), y(), w(), h(), mvalue(), this);
    if (m) picked(m);
    return 1;
  }
  return Fl_Menu_Button::handle(event);
}

void select_drop_down_item(DropDownButton* button, int i) {
  if (!button || i < 0 || i >= button->item_count()) return;
  button->value(i);
  button->redraw();
}

void build_filter_menu(DropDownButton* button, const std::vector<FilterItem>& items) {
  if (button) button->set_items(items);
}

FlatToolButton::FlatToolButton(int x, int y, int w, int h) : Fl_Button(x, y, w, h) {
  box(FL_NO_BOX);
  down_box(FL_DOWN_FRAME);
}

int FlatToolButton::handle(int event) {
  if (event == FL_ENTER && active_r()) {
    box(FL_UP_FRAME);
    redraw();
  } else if (event == FL_LEAVE) {
    box(FL_NO_BOX);
    if (parent()) parent()->redraw();
  }
  const int used = Fl_Button::handle(event);
  return (event == FL_ENTER || event == FL_LEAVE) ? 1 : used;
}

int chooser_name_width(const char* name) {
  fl_font(FL_HELVETICA, 14);
  return static_cast<int>(fl_width(name));
}

namespace {

void copy_chooser_result(char* buffer, const std::string& text) {
  if (!buffer) return;
  const std::size_t n = std::min<std::size_t>(text.size(), 1023);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

}  // namespace

int run_chooser_window(Fl_Window* window, ChooserState& state, char* name, char* folder) {
  state.result = 0;
  while (state.result == 0) {
    Fl::wait();
    if (state.result == 0 && !window->shown()) state.result = CHOOSER_CANCELLED;
  }
  if (state.result == CHOOSER_CANCELLED) state.name.clear();
  copy_chooser_result(name, state.name);
  copy_chooser_result(folder, state.folder);
  return state.result;
}
