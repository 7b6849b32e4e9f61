#include "app/icon_bar.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Pixmap.H>

#include <cstdio>
#include <initializer_list>
#include <new>

namespace {

constexpr unsigned char SELECT_RED = 204, SELECT_GREEN = 153, SELECT_BLUE = 0;

bool has_button(int kind) { return kind == ICON_PICTURE || kind == ICON_XPM; }

bool row_in_range(const IconBar* bar, int i) { return bar && bar->items && i >= 0 && i < bar->rows; }

Fl_Image* make_picture(const char* const* xpm) {
  if (!xpm) return nullptr;
  Fl_Image* image = new (std::nothrow) Fl_Pixmap(xpm);
  if (!image) std::fputs("Icon bar: out of memory for a picture\n", stderr);
  return image;
}

Fl_Image** new_image_array(int n) {
  if (n <= 0) return nullptr;
  Fl_Image** a = new (std::nothrow) Fl_Image*[n]();
  if (!a) std::fputs("Icon bar: out of memory for the pictures\n", stderr);
  return a;
}

void set_row(IconBarItem& row, int down) {
  row.pressed = down;
  if (row.button) row.button->value(down);
}

}  // namespace

IconBar* init_icon_bar(IconBar* bar, Fl_Widget* const* buttons, IconBarItem* rows, Fl_Group* group,
                       Fl_Widget* frame) {
  if (!bar) return nullptr;
  free_icon_bar(bar);
  bar->group = group;
  bar->frame = frame;
  bar->sticky = 1;
  bar->items = rows;
  bar->rows = 0;
  if (!rows) return bar;
  while (rows[bar->rows].kind != ICON_END) ++bar->rows;

  bar->normal_images = new_image_array(bar->rows);
  bar->inactive_images = new_image_array(bar->rows);
  bar->pictures = new_image_array(bar->rows);

  for (int i = 0; i < bar->rows; ++i) {
    IconBarItem& row = rows[i];
    row.button = nullptr;
    row.pressed = 0;
    if (!has_button(row.kind) || !buttons) continue;
    // Only buttons can be bound; a description that gives another widget
    // the id leaves the row without one.
    auto* button = dynamic_cast<Fl_Button*>(buttons[i]);
    if (!button) continue;
    row.button = button;
    button->callback(icon_bar_callback, bar);
    button->value(0);
    button->visible_focus(0);
    if (row.kind == ICON_PICTURE) {
      if (bar->pictures && (bar->pictures[i] = make_picture(row.picture))) button->image(bar->pictures[i]);
    } else {
      if (bar->normal_images && (bar->normal_images[i] = make_picture(row.normal)))
        button->image(bar->normal_images[i]);
      if (bar->inactive_images && (bar->inactive_images[i] = make_picture(row.inactive)))
        button->deimage(bar->inactive_images[i]);
      button->selection_color(fl_rgb_color(SELECT_RED, SELECT_GREEN, SELECT_BLUE));
    }
  }
  return bar;
}

void icon_bar_callback(Fl_Widget* button, void* bar) {
  icon_bar_clicked(button, static_cast<IconBar*>(bar));
}

void icon_bar_clicked(Fl_Widget* /*button*/, IconBar* bar) {
  if (!bar || !bar->items) return;
  // 1. Release the pressed rows; the last one may be pressed again below.
  int released = -1;
  for (int i = 0; i < bar->rows; ++i) {
    IconBarItem& row = bar->items[i];
    if (!row.pressed) continue;
    set_row(row, 0);
    released = i;
  }
  // 2. The clicked row: the first one whose button is now down.
  int clicked = -1;
  for (int i = 0; i < bar->rows && clicked < 0; ++i) {
    const IconBarItem& row = bar->items[i];
    if (has_button(row.kind) && row.button && row.button->value()) clicked = i;
  }
  if (clicked < 0) clicked = released;
  if (clicked < 0) return;

  // 3. Press it and run its command.
  IconBarItem& row = bar->items[clicked];
  set_row(row, 1);
  if (!row.callback) {
    if (!bar->sticky) set_row(row, 0);
    return;
  }
  // The command may close the page that owns the bar; touch the button
  // afterwards only when it still exists.
  Fl_Widget* watched = row.button;
  const bool had_button = watched != nullptr;
  if (had_button) Fl::watch_widget_pointer(watched);
  const int sticky = bar->sticky;
  row.callback(row.button, row.user_data);
  if (had_button) {
    Fl::release_widget_pointer(watched);
    if (!watched) row.button = nullptr;  // deleted by the command
  }
  if (!sticky) set_row(row, 0);
}

void set_icon_bar_active(IconBar* bar, int flag) {
  if (!bar) return;
  if (flag == 0) {
    if (bar->frame) bar->frame->deactivate();
    if (bar->group) bar->group->deactivate();
  } else if (flag == 1) {
    if (bar->group) bar->group->activate();
    if (bar->frame) bar->frame->activate();
  }
}

void set_icon_bar_sticky(IconBar* bar, int flag) {
  if (bar) bar->sticky = flag;
}

void press_icon(IconBar* bar, int i) {
  if (!row_in_range(bar, i) || !has_button(bar->items[i].kind)) return;
  set_row(bar->items[i], 1);
}

void release_icon(IconBar* bar, int i) {
  if (!row_in_range(bar, i) || !has_button(bar->items[i].kind)) return;
  set_row(bar->items[i], 0);
}

int pressed_icon(const IconBar* bar) {
  if (!bar || !bar->items) return -1;
  for (int i = 0; i < bar->rows; ++i) {
    const Fl_Button* b = bar->items[i].button;
    if (b && b->value()) return i;
  }
  return -1;
}

void resize_icon_bar(IconBar* bar, int w, int h) {
  if (!bar) return;
  // The group first: when it scales its children, the frame still ends up
  // at the asked size.
  if (bar->group) bar->group->resize(bar->group->x(), bar->group->y(), w, h);
  if (bar->frame) {
    bar->frame->resize(bar->frame->x(), bar->frame->y(), w, h);
    bar->frame->redraw();
  }
}

void set_icon_active(IconBar* bar, int i, int b) {
  if (!row_in_range(bar, i)) return;
  Fl_Button* button = bar->items[i].button;
  if (!button) return;
  if (b > 0)
    button->activate();
  else
    button->deactivate();
}

int is_icon_active(const IconBar* bar, int i) {
  if (!row_in_range(bar, i)) return 0;
  const Fl_Button* button = bar->items[i].button;
  return button && button->active() ? 1 : 0;
}

void free_icon_bar_images(IconBar* bar) {
  if (!bar) return;
  if (bar->items) {
    for (int i = 0; i < bar->rows; ++i) {
      Fl_Button* button = bar->items[i].button;
      if (!button) continue;
      button->image(nullptr);
      button->deimage(nullptr);
    }
  }
  for (Fl_Image** images : {bar->normal_images, bar->inactive_images, bar->pictures}) {
    if (!images) continue;
    for (int i = 0; i < bar->rows; ++i) delete images[i];
    delete[] images;
  }
  bar->normal_images = nullptr;
  bar->inactive_images = nullptr;
  bar->pictures = nullptr;
}

void free_icon_bar(IconBar* bar) {
  if (!bar) return;
  free_icon_bar_images(bar);
  if (bar->items) {
    for (int i = 0; i < bar->rows; ++i) {
      bar->items[i].button = nullptr;
      bar->items[i].pressed = 0;
    }
  }
  bar->items = nullptr;
  bar->rows = 0;
  bar->group = nullptr;
  bar->frame = nullptr;
  bar->sticky = 1;
}
