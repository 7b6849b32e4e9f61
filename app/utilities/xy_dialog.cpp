#include "app/utilities/xy_dialog.h"

#include <FL/Fl_Choice.H>
#include <FL/Fl_Menu_Item.H>

#include <algorithm>
#include <cstring>
#include <vector>

#include "app/utilities/palette.h"

namespace {
std::vector<XyDialog*> g_open;
}

XyDialog::XyDialog(const char* dialog) : LayoutDialog(dialog), name(dialog) {
  if (win) {
    // Every control of these dialogs uses label size 12.
    win->labelsize(12);
    g_open.push_back(this);
  }
}

XyDialog::~XyDialog() { std::erase(g_open, this); }

Fl_Widget* xy_dialog_control(const char* id, const char* dialog) {
  for (auto it = g_open.rbegin(); it != g_open.rend(); ++it) {
    if (dialog && std::strcmp((*it)->name, dialog) != 0) continue;
    if (Fl_Widget* w = (*it)->get(id)) return w;
  }
  return nullptr;
}

Fl_Window* xy_dialog_window(const char* dialog) {
  for (XyDialog* d : g_open)
    if (std::strcmp(d->name, dialog) == 0) return d->win;
  return nullptr;
}

void fill_colour_choice(Fl_Choice* choice) {
  if (!choice) return;
  // Fifteen items of the same text: built as one array, since adding an
  // item by its text would replace the item of that text.
  std::vector<Fl_Menu_Item> items(PALETTE_COLORS + 1);
  for (int i = 0; i < PALETTE_COLORS; ++i) {
    items[std::size_t(i)] = Fl_Menu_Item{};
    items[std::size_t(i)].label("-------");
    items[std::size_t(i)].labelcolor(Fl_Color(get_palette_color(i)));
  }
  items.back() = Fl_Menu_Item{};
  choice->copy(items.data());
  choice->value(0);
}

int chosen_colour_index(const Fl_Choice* choice) {
  // Item i is drawn in palette entry i.
  const int i = choice ? choice->value() : 0;
  return i >= 0 && i < PALETTE_COLORS ? i + 1 : 1;
}

void fill_choice(Fl_Choice* choice, const char* const* items, int n) {
  if (!choice) return;
  choice->clear();
  // The texts hold no menu path or shortcut characters.
  for (int i = 0; i < n; ++i) choice->add(items[i]);
  choice->value(0);
}
