// Commands (each line starts with a sequence number; every answer line
// starts with it too, and the answer ends with "<seq> end"):
//   state           title, menu bar, message lines, windows, lamp, view
//   menu A/B        runs the menu entry with that label path
//   press TEXT      presses the button whose label or tooltip is TEXT (a
//                   button gets the push and release of a click, so toggle
//                   and radio buttons change their value as they would);
//                   a page of a tab widget named TEXT is brought forward
//                   as a click on its tab does
//   click X Y [B] [ctrl]  a click of mouse button B (1 left, 2 middle,
//                   3 right) at pixel X, Y of the graphics view (y from the
//                   top), with Ctrl held when "ctrl" follows
//   defaults        "default NAME" for each entry of the kernel's view
//                   service table and each slot of the base service
//                   tables still at its do-nothing default
//   pixels          the view drawn afresh: "size W H", then one line per
//                   colour "colour R G B COUNT XMIN YMIN XMAX YMAX"
//   close           the close box of the main window
//   key NAME        a shortcut key: Escape, F1, or one character with
//                   optional ctrl+ / alt+ / shift+ in front
//   input N TEXT    TEXT into the N-th shown, active text field (counted
//                   through the windows, the newest first)
//   replay [WORDS]  the commands that follow take their names from WORDS
//                   as from a replayed command string; without WORDS the
//                   replay ends
//   type N TEXT     as input, then the field's callback runs, as when the
//                   user leaves the field
//   choose TEXT|ITEM  the item ITEM (without its '&') of the shown, active
//                   choice, drop-down button or list whose label or
//                   tooltip is TEXT is picked
//   fields          one line per shown widget with a label or tooltip in
//                   the windows: "field TEXT|VALUE|ACTIVE" (VALUE: the text
//                   of an input, the item of a choice, the selected line of
//                   a list, 0 or 1 of a button; ACTIVE 1 or 0)
#include "app/test_control.h"

#include <FL/Fl.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input_.H>
#include <FL/Fl_Menu_.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Tabs.H>
#include <FL/Fl_Window.H>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string>

#include "app/graphics_view.h"
#include "app/graphics_view_widget.h"
#include "app/main_window.h"
#include "app/messages.h"
#include "app/startup.h"
#include "app/window_state.h"
#include "base/service_tables.h"
#include "dieface/command_replay.h"
#include "edit/selection_services.h"

namespace {

int g_fd = -1;
std::string g_pending;
std::string g_reply_path;

void reply(const std::string& seq, const std::string& line) {
  FILE* f = std::fopen(g_reply_path.c_str(), "a");
  if (!f) return;
  std::fprintf(f, "%s %s\n", seq.c_str(), line.c_str());
  std::fclose(f);
}

Fl_Widget* find_button(Fl_Group* group, const std::string& text) {
  const bool tabs = dynamic_cast<Fl_Tabs*>(group) != nullptr;
  for (int i = 0; i < group->children(); ++i) {
    Fl_Widget* w = group->child(i);
    // A page of a tab widget is pressed by its tab, shown or not.
    if (tabs && w->label() && text == w->label() && w->active()) return w;
    if (!w->visible()) continue;
    bool match = (w->label() && text == w->label()) || (w->tooltip() && text == w->tooltip());
    if (match && w->active()) return w;
    if (Fl_Group* g = w->as_group()) {
      if (Fl_Widget* found = find_button(g, text)) return found;
    }
  }
  return nullptr;
}

// The n-th shown, active text field below group (n counts down).
Fl_Input_* find_input(Fl_Group* group, int& n) {
  for (int i = 0; i < group->children(); ++i) {
    Fl_Widget* w = group->child(i);
    if (!w->visible() || !w->active()) continue;
    if (auto* input = dynamic_cast<Fl_Input_*>(w)) {
      if (--n == 0) return input;
    } else if (Fl_Group* g = w->as_group()) {
      if (Fl_Input_* found = find_input(g, n)) return found;
    }
  }
  return nullptr;
}

// "N TEXT": TEXT into the N-th shown, active text field of the windows.
Fl_Input_* fill_input(const std::string& arg) {
  std::istringstream a(arg);
  int n = 0;
  a >> n;
  std::string text;
  std::getline(a, text);
  if (!text.empty() && text[0] == ' ') text.erase(0, 1);
  Fl_Input_* input = nullptr;
  for (Fl_Window* w = Fl::first_window(); w && !input && n > 0; w = Fl::next_window(w))
    input = find_input(w, n);
  if (input) input->value(text.c_str());
  return input;
}

bool names(Fl_Widget* w, const std::string& text) {
  return (w->label() && text == w->label()) || (w->tooltip() && text == w->tooltip());
}

// The shown, active choice or list below group whose label or tooltip is text.
Fl_Widget* find_picker(Fl_Group* group, const std::string& text) {
  for (int i = 0; i < group->children(); ++i) {
    Fl_Widget* w = group->child(i);
    if (!w->visible() || !w->active()) continue;
    if ((dynamic_cast<Fl_Menu_*>(w) || dynamic_cast<Fl_Browser*>(w)) && !dynamic_cast<Fl_Menu_Bar*>(w) &&
        names(w, text))
      return w;
    if (Fl_Group* g = w->as_group()) {
      if (Fl_Widget* found = find_picker(g, text)) return found;
    }
  }
  return nullptr;
}

std::string plain(const char* text) {
  std::string out;
  for (const char* c = text ? text : ""; *c; ++c)
    if (*c != '&' && *c != '\\') out += *c;
  return out;
}

bool choose(Fl_Widget* w, const std::string& item) {
  if (auto* c = dynamic_cast<Fl_Menu_*>(w)) {  // a choice or a drop-down button
    for (int i = 0; i < c->size(); ++i) {
      const Fl_Menu_Item& it = c->menu()[i];
      if (it.label() && plain(it.label()) == item) {
        c->value(i);
        c->do_callback();
        return true;
      }
    }
  } else if (auto* b = dynamic_cast<Fl_Browser*>(w)) {
    for (int i = 1; i <= b->size(); ++i) {
      if (plain(b->text(i)) == item) {
        b->select(i);
        b->do_callback();
        return true;
      }
    }
  }
  return false;
}

void list_fields(const std::string& seq, Fl_Group* group) {
  for (int i = 0; i < group->children(); ++i) {
    Fl_Widget* w = group->child(i);
    if (!w->visible()) continue;
    const char* name = w->label() && *w->label() ? w->label() : w->tooltip();
    if (name && *name && !w->as_window()) {
      std::string value;
      if (auto* in = dynamic_cast<Fl_Input_*>(w))
        value = in->value();
      else if (auto* c = dynamic_cast<Fl_Choice*>(w))
        value = plain(c->text());
      else if (auto* b = dynamic_cast<Fl_Browser*>(w))
        value = b->value() > 0 ? plain(b->text(b->value())) : "";
      else if (auto* bt = dynamic_cast<Fl_Button*>(w))
        value = bt->value() ? "1" : "0";
      reply(seq, "field " + std::string(name) + "|" + value + "|" + (w->active_r() ? "1" : "0"));
    }
    if (Fl_Group* g = w->as_group()) list_fields(seq, g);
  }
}

void send_key(const std::string& name) {
  int state = 0;
  std::string key = name;
  for (;;) {
    if (key.rfind("ctrl+", 0) == 0) { state |= FL_CTRL; key.erase(0, 5); }
    else if (key.rfind("alt+", 0) == 0) { state |= FL_ALT; key.erase(0, 4); }
    else if (key.rfind("shift+", 0) == 0) { state |= FL_SHIFT; key.erase(0, 6); }
    else break;
  }
  int sym = 0;
  if (key == "Escape") sym = FL_Escape;
  else if (key.size() >= 2 && key[0] == 'F') sym = FL_F + std::atoi(key.c_str() + 1);
  else if (!key.empty()) sym = (unsigned char)key[0];
  static char text[2];
  text[0] = (sym < 128 && !(state & (FL_CTRL | FL_ALT))) ? char(sym) : 0;
  Fl::e_keysym = sym;
  Fl::e_state = state;
  Fl::e_text = text;
  Fl::e_length = text[0] ? 1 : 0;
  Fl_Window* target = Fl::first_window();
  if (Fl::handle(FL_SHORTCUT, target) == 0 && sym == FL_Escape && target) {
    // What the toolkit does with an Escape nobody took: the window's close.
    target->do_callback();
  }
}

// A click as the toolkit delivers it: push and release at the widget's
// middle (or at x, y of the window `win` for the view).
void click_at(Fl_Window* win, int x, int y, int button, int held = 0) {
  Fl::e_x = x;
  Fl::e_y = y;
  Fl::e_x_root = win->x_root() + x;
  Fl::e_y_root = win->y_root() + y;
  Fl::e_keysym = FL_Button + button;
  Fl::e_state = held | (button == 1 ? FL_BUTTON1 : button == 2 ? FL_BUTTON2 : FL_BUTTON3);
  Fl::e_is_click = 1;
  Fl::e_clicks = 0;
  Fl::handle(FL_PUSH, win);
  Fl::e_state = held;
  Fl::handle(FL_RELEASE, win);
}

void press(Fl_Widget* w) {
  if (auto* tabs = dynamic_cast<Fl_Tabs*>(w->parent())) {
    // What a click on the page's tab does.
    if (tabs->value() != w) {
      tabs->value(w);
      tabs->do_callback();
    }
    return;
  }
  Fl_Window* win = w->as_window() ? nullptr : w->window();
  if (win && dynamic_cast<Fl_Button*>(w)) {
    int x = w->x() + w->w() / 2, y = w->y() + w->h() / 2;
    click_at(win, x, y, 1);
    return;
  }
  w->do_callback();
}

void pixels(const std::string& seq) {
  int w = 0, h = 0;
  unsigned char* bgr = read_view_pixels(w, h);
  char buf[200];
  std::snprintf(buf, sizeof buf, "size %d %d", w, h);
  reply(seq, buf);
  if (!bgr) return;
  struct Box {
    long count = 0;
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
  };
  std::map<int, Box> colours;
  for (int row = 0; row < h; ++row) {
    for (int x = 0; x < w; ++x) {
      const unsigned char* p = bgr + 3 * (size_t(row) * size_t(w) + size_t(x));
      Box& b = colours[p[2] << 16 | p[1] << 8 | p[0]];
      const int y = h - 1 - row;
      ++b.count;
      b.x0 = std::min(b.x0, x), b.x1 = std::max(b.x1, x);
      b.y0 = std::min(b.y0, y), b.y1 = std::max(b.y1, y);
    }
  }
  std::free(bgr);
  for (const auto& [rgb, b] : colours) {
    std::snprintf(buf, sizeof buf, "colour %d %d %d %ld %d %d %d %d", rgb >> 16, (rgb >> 8) & 255,
                  rgb & 255, b.count, b.x0, b.y0, b.x1, b.y1);
    reply(seq, buf);
  }
}

void state(const std::string& seq) {
  reply(seq, std::string("title ") + (MAINWIN && MAINWIN->label() ? MAINWIN->label() : ""));
  if (MAINWIN) {
    char geo[100];
    std::snprintf(geo, sizeof geo, "main %d %d %d %d", MAINWIN->x(), MAINWIN->y(), MAINWIN->w(), MAINWIN->h());
    reply(seq, geo);
  }
  if (MENUBAR) {
    const Fl_Menu_Item* m = MENUBAR->menu();
    int depth = 0;
    for (int i = 0; m && i < MENUBAR->size(); ++i) {
      const Fl_Menu_Item& it = m[i];
      if (!it.label()) {
        if (depth > 0) --depth;
        continue;
      }
      if (depth == 0) reply(seq, std::string("menu ") + it.label());
      if (it.flags & FL_SUBMENU) ++depth;
    }
  } else {
    reply(seq, "nomenubar");
  }
  if (MSGBROWS) {
    for (int i = 1; i <= MSGBROWS->size(); ++i) {
      const char* t = MSGBROWS->text(i);
      reply(seq, std::string("msg ") + (t ? t : ""));
    }
  }
  for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w)) {
    char buf[1200];
    std::snprintf(buf, sizeof buf, "window %d %d %d %d %d %s", w->x(), w->y(), w->w(), w->h(),
                  w->modal() ? 1 : 0, w->label() ? w->label() : "");
    reply(seq, buf);
  }
  char buf[200];
  std::snprintf(buf, sizeof buf, "lamp %d", BUSYLAMP ? int(BUSYLAMP->color()) : -1);
  reply(seq, buf);
  if (graphics_view) {
    std::snprintf(buf, sizeof buf, "view %d %d %d %d %d", graphics_view->x(), graphics_view->y(),
                  graphics_view->w(), graphics_view->h(), FIRSTDRAWDONE);
    reply(seq, buf);
  }
}

void run(const std::string& line) {
  std::istringstream in(line);
  std::string seq, cmd;
  in >> seq >> cmd;
  std::string arg;
  std::getline(in, arg);
  if (!arg.empty() && arg[0] == ' ') arg.erase(0, 1);
  if (cmd == "state") {
    state(seq);
  } else if (cmd == "menu") {
    const Fl_Menu_Item* item = MENUBAR ? MENUBAR->find_item(arg.c_str()) : nullptr;
    if (item) {
      reply(seq, "ok");
      reply(seq, "end");
      MENUBAR->picked(item);
      return;
    }
    reply(seq, "error no such menu entry");
  } else if (cmd == "press") {
    Fl_Widget* found = nullptr;
    for (Fl_Window* w = Fl::first_window(); w && !found; w = Fl::next_window(w))
      found = find_button(w, arg);
    if (found) {
      reply(seq, "ok");
      reply(seq, "end");
      press(found);
      return;
    }
    reply(seq, "error no such button");
  } else if (cmd == "click") {
    int x = 0, y = 0, button = 1;
    std::istringstream a(arg);
    a >> x >> y;
    if (!(a >> button)) button = 1;
    std::string modifier;
    a >> modifier;
    if (!graphics_view || button < 1 || button > 3) {
      reply(seq, "error no view");
    } else {
      reply(seq, "ok");
      reply(seq, "end");
      click_at(graphics_view, x, y, button, modifier == "ctrl" ? FL_CTRL : 0);
      return;
    }
  } else if (cmd == "defaults") {
    for (const std::string& name : edit_view_slots_at_default()) reply(seq, "default EDITVIEW." + name);
    for (const std::string& name : service_slots_at_default()) reply(seq, "default " + name);
  } else if (cmd == "pixels") {
    pixels(seq);
  } else if (cmd == "close") {
    reply(seq, "ok");
    reply(seq, "end");
    // What the window manager's close button does.
    Fl::e_number = FL_CLOSE;
    if (MAINWIN) MAINWIN->do_callback();
    return;
  } else if (cmd == "key") {
    reply(seq, "ok");
    reply(seq, "end");
    send_key(arg);
    return;
  } else if (cmd == "input" || cmd == "type") {
    if (Fl_Input_* input = fill_input(arg)) {
      reply(seq, "ok");
      if (cmd == "type") {
        reply(seq, "end");
        input->do_callback();
        return;
      }
    } else {
      reply(seq, "error no such field");
    }
  } else if (cmd == "choose") {
    const std::size_t bar = arg.find('|');
    const std::string text = arg.substr(0, bar), item = bar == std::string::npos ? "" : arg.substr(bar + 1);
    Fl_Widget* found = nullptr;
    for (Fl_Window* w = Fl::first_window(); w && !found; w = Fl::next_window(w))
      found = find_picker(w, text);
    if (found) {
      reply(seq, "ok");
      reply(seq, "end");
      if (!choose(found, item)) std::fprintf(stderr, "test control: no item %s\n", item.c_str());
      return;
    }
    reply(seq, "error no such choice");
  } else if (cmd == "fields") {
    for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w)) list_fields(seq, w);
  } else if (cmd == "replay") {
    replay_command_string(arg.empty() ? nullptr : arg.c_str());
    reply(seq, "ok");
  } else {
    reply(seq, "error unknown command");
  }
  reply(seq, "end");
}

void readable(int fd, void*) {
  char buf[4096];
  ssize_t n = read(fd, buf, sizeof buf);
  if (n <= 0) return;
  g_pending.append(buf, size_t(n));
  size_t nl;
  while ((nl = g_pending.find('\n')) != std::string::npos) {
    std::string line = g_pending.substr(0, nl);
    g_pending.erase(0, nl + 1);
    if (!line.empty()) run(line);
  }
}

}  // namespace

void open_test_control() {
  const char* path = std::getenv("KESTROVA_CONTROL");
  const char* out = std::getenv("KESTROVA_CONTROL_REPLY");
  if (!path || !*path || !out || !*out || g_fd >= 0) return;
  g_fd = open(path, O_RDWR | O_NONBLOCK);
  if (g_fd < 0) return;
  g_reply_path = out;
  Fl::add_fd(g_fd, FL_READ, readable);
}
