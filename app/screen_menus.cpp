#include "app/screen_menus.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/fl_ask.H>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "app/utilities/dialog_placement.h"
#include "app/boxes.h"
#include "app/button_list.h"
#include "app/dialog_window.h"
#include "app/frame_services.h"
#include "app/graphics_view.h"
#include "app/messages.h"
#include "app/resources.h"
#include "app/screen_interaction.h"
#include "app/graphics_view_widget.h"
#include "app/startup.h"
#include "app/view_flush.h"
#include "app/window_state.h"
#include "edit/kernel_neighbours.h"  // IPICKST, PICKXY
#include "base/text_picks.h"
#include "graphics/graphics.h"
#include "graphics/session_replay.h"
#include "graphics/message_history.h"
#include "graphics/standins_frame.h"

ScreenMenu* SCRMENUS = nullptr;
int SCRMENULAST = 0;
int SCRMENUKEEP = 0;
DialogWindow* SCRMENUWIN = nullptr;
char MENUPICKTEXT[61] = "                                                            ";


// ---------------------------------------------------------------------------
// The screen-menu file

namespace {

constexpr char SCRMENU_FILE[] = "kestrova_menu.50";

char* dup_text(const char* text) {
  const size_t n = std::strlen(text);
  char* copy = static_cast<char*>(std::malloc(n + 1));
  if (copy) std::memcpy(copy, text, n + 1);
  return copy;
}

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// Reads one line of at most SCRMENU_LINE_MAX characters; the rest of a
// longer line is dropped. The newline (and a carriage return before it)
// is not kept. False at the end of the file.
bool read_line(std::FILE* f, char* line) {
  int c = std::fgetc(f);
  if (c == EOF) return false;
  int n = 0;
  while (c != EOF && c != '\n') {
    if (n < SCRMENU_LINE_MAX) line[n++] = char(c);
    c = std::fgetc(f);
  }
  if (n > 0 && line[n - 1] == '\r') --n;
  line[n] = 0;
  return true;
}

// The next word from *p: its start and length (0 when none); *p moves past it.
int next_word(const char** p, const char** start) {
  const char* s = *p;
  while (*s && is_blank(*s)) ++s;
  *start = s;
  const char* e = s;
  while (*e && !is_blank(*e)) ++e;
  *p = e;
  return int(e - s);
}

bool word_is(const char* word, int len, const char* keyword) {
  return len == int(std::strlen(keyword)) && std::strncmp(word, keyword, len) == 0;
}

// A number is a word that begins with a decimal integer, as %d reads it.
bool parse_number(const char* word, int& value) {
  const char* s = word;
  if (*s == '+' || *s == '-') ++s;
  if (*s < '0' || *s > '9') return false;
  long v = std::strtol(word, nullptr, 10);
  if (v > INT_MAX) v = INT_MAX;
  if (v < INT_MIN) v = INT_MIN;
  value = int(v);
  return true;
}

// The rest of the line after position p, without its leading blanks and tabs.
const char* remainder(const char* p) {
  while (*p == ' ' || *p == '\t') ++p;
  return p;
}

void free_items(ScreenMenuItem* item) {
  while (item) {
    ScreenMenuItem* next = item->next;
    std::free(item->text);
    delete item;
    item = next;
  }
}

bool append_item(ScreenMenuTitle* title, int number, const char* text) {
  auto* item = new (std::nothrow) ScreenMenuItem{number, nullptr, nullptr};
  if (!item) return false;
  if (text && *text) {
    item->text = dup_text(text);
    if (!item->text) {
      delete item;
      return false;
    }
  }
  ScreenMenuItem** tail = &title->first;
  while (*tail) tail = &(*tail)->next;
  *tail = item;
  return true;
}

struct Parser {
  ScreenMenu* first = nullptr;
  ScreenMenu* last = nullptr;
  ScreenMenu* current = nullptr;  // the menu between "menu start" and "menu end"
  char* error;
  int error_size;
  int line_no = 0;

  int fail(const char* format) {
    std::snprintf(error, size_t(error_size), format, line_no);
    return line_no;
  }

  bool append_menu(int number) {
    auto* menu = new (std::nothrow) ScreenMenu{number, nullptr, nullptr};
    if (!menu) return false;
    if (last)
      last->next = menu;
    else
      first = menu;
    last = menu;
    current = menu;
    return true;
  }

  // 0 when the line is taken, else the line number with the message set.
  int take(const char* line) {
    const char* p = line;
    const char* word;
    int len = next_word(&p, &word);
    if (len == 0) return 0;  // blanks only
    if (word_is(word, len, "menu")) {
      len = next_word(&p, &word);
      if (len == 0) return fail("no keyword following menu keyword in line %d");
      if (word_is(word, len, "start")) {
        len = next_word(&p, &word);
        if (len == 0) return fail("no number following menu keyword in line %d");
        int number = 0;
        if (!parse_number(word, number)) return fail("bad number following menu keyword in line %d");
        if (!append_menu(number)) return fail("out of memory in line %d");
        return 0;
      }
      if (word_is(word, len, "end")) {
        current = nullptr;
        return 0;
      }
      return fail("bad keyword following menu keyword in line %d");
    }
    if (word_is(word, len, "title")) {
      if (!current) return fail("title: no menu active in line %d");
      if (current->title) return fail("title: already have title in line %d");
      const char* text = remainder(p);
      auto* title = new (std::nothrow) ScreenMenuTitle{1, nullptr, nullptr};
      if (!title || (*text && !(title->text = dup_text(text)))) {
        delete title;
        return fail("out of memory in line %d");
      }
      current->title = title;
      return 0;
    }
    if (word_is(word, len, "line")) {
      if (!current) return fail("line: no menu active in line %d");
      if (!current->title) return fail("line: no title in line %d");
      len = next_word(&p, &word);
      if (len == 0) return fail("no number following line keyword in line %d");
      int number = 0;
      if (!parse_number(word, number)) return fail("bad number following line keyword in line %d");
      const char* text = remainder(p);
      // "Lower Menus" ends the visible items: the item keeps no text.
      if (std::strncmp(text, "Lower Menus", 11) == 0) text = "";
      if (!append_item(current->title, number, text)) return fail("out of memory in line %d");
      return 0;
    }
    if (word_is(word, len, "file")) {
      if (!current) return fail("file: no menu active in line %d");
      if (!current->title) return fail("file: no title in line %d");
      const char* text = remainder(p);
      if (!*text) return fail("file: no pattern in line %d");
      if (!append_item(current->title, 0, text)) return fail("out of memory in line %d");
      return 0;
    }
    return fail("no such keyword in line %d");
  }
};

}  // namespace

void free_screen_menu_list(ScreenMenu* list) {
  while (list) {
    ScreenMenu* next = list->next;
    if (list->title) {
      free_items(list->title->first);
      std::free(list->title->text);
      delete list->title;
    }
    delete list;
    list = next;
  }
}

int parse_screen_menu_file(const char* path, ScreenMenu** list, char* error, int error_size) {
  if (list) *list = nullptr;
  char scratch[160];
  if (!error || error_size <= 0) {
    error = scratch;
    error_size = int(sizeof scratch);
  }
  error[0] = 0;
  std::FILE* f = path ? std::fopen(path, "r") : nullptr;
  if (!f) {
    std::snprintf(error, size_t(error_size), "menu file %s not found", SCRMENU_FILE);
    return -1;
  }
  Parser parser;
  parser.error = error;
  parser.error_size = error_size;
  char line[SCRMENU_LINE_MAX + 1];
  int status = 0;
  while (status == 0 && read_line(f, line)) {
    ++parser.line_no;
    if (line[0] == '#' || line[0] == 0) continue;
    status = parser.take(line);
  }
  std::fclose(f);
  if (status == 0) {
    // The closing menu: its title node and 34 items all bear its number.
    if (!parser.append_menu(SCRMENU_CLOSING) ||
        !(parser.last->title = new (std::nothrow) ScreenMenuTitle{SCRMENU_CLOSING, nullptr, nullptr})) {
      status = parser.line_no > 0 ? parser.line_no : 1;
      std::snprintf(error, size_t(error_size), "out of memory in line %d", status);
    }
    for (int i = 0; status == 0 && i < 34; ++i)
      if (!append_item(parser.last->title, SCRMENU_CLOSING, nullptr)) {
        status = parser.line_no > 0 ? parser.line_no : 1;
        std::snprintf(error, size_t(error_size), "out of memory in line %d", status);
      }
  }
  if (status != 0) {
    free_screen_menu_list(parser.first);
    return status;
  }
  if (list)
    *list = parser.first;
  else
    free_screen_menu_list(parser.first);
  return 0;
}

int read_screen_menus() {
  char path[1024];
  std::snprintf(path, sizeof path, "%s", SCRMENU_FILE);
  char error[160] = "";
  ScreenMenu* list = nullptr;
  int status = get_resource_path(path) == 0 ? parse_screen_menu_file(path, &list, error, int(sizeof error)) : -1;
  if (status == -1) {
    fatal_box("ini:", "menu file kestrova_menu.50 not found");
    std::exit(4);
  }
  if (status != 0) {
    fatal_box(path, error);
    std::exit(4);
  }
  free_screen_menus();
  SCRMENUS = list;
  return 1;
}

void free_screen_menus() {
  free_screen_menu_list(SCRMENUS);
  SCRMENUS = nullptr;
}

const ScreenMenu* frame::find_screen_menu(int number) {
  for (const ScreenMenu* m = SCRMENUS; m; m = m->next)
    if (m->number == number) return m;
  return nullptr;
}

// ---------------------------------------------------------------------------
// Showing a menu

namespace {

ScreenMenuView g_view{};
bool g_view_set = false;

void clear_view_pushes() {
  Fl::e_is_click = 0;
  VIEWBTN1 = VIEWBTN2 = VIEWBTN3 = 0;
  VIEWLPRESS = 0;
}

// A view pixel (y from the top) to view-plane coordinates.
void view_pixel_to_plane(float px, float py, float& vx, float& vy) {
  const float w = WINPIXW[0] > 0 ? float(WINPIXW[0]) : 1.0f;
  const float h = WINPIXW[1] > 0 ? float(WINPIXW[1]) : 1.0f;
  vx = VIEWWIN[0] + (VIEWWIN[1] - VIEWWIN[0]) * px / w;
  vy = VIEWWIN[2] + (VIEWWIN[3] - VIEWWIN[2]) * (h - py) / h;
}

// Unlinks and frees the items with a negative number: they are shown once.
void drop_negative_items(int number) {
  for (ScreenMenu* m = SCRMENUS; m; m = m->next) {
    if (m->number != number || !m->title) continue;
    ScreenMenuItem** link = &m->title->first;
    while (*link) {
      ScreenMenuItem* item = *link;
      if (item->number < 0) {
        *link = item->next;
        std::free(item->text);
        delete item;
      } else {
        link = &item->next;
      }
    }
    return;
  }
}

void run_screen_menu(int number, int& answer, bool ex, const int* enable) {
  SCRMENULAST = 0;
  if (SCRMENUHOOK && SCRMENUHOOK(number, answer)) return;
  const ScreenMenu* menu = find_screen_menu(number);
  if (!menu) {
    std::printf("Kestrova: draw_menu: menu %d not in list\n", number);
    std::fflush(stdout);
    return;
  }
  const int preset = answer;

  const char* title = "";
  if (menu->title)
    title = menu->title->text ? menu->title->text : "";
  else if (number == 39)
    title = "SELECT";
  auto* win = new (std::nothrow) DialogWindow(198, 100, nullptr);
  if (!win) {
    std::printf("Memory malloc failed\n");
    return;
  }
  win->copy_label(title);
  set_view_cursor(66);

  // The entries, up to the first item without text.
  int result = 0;
  ButtonList* list = init_button_list(5, 5, 186, 25);
  int entries = 0, shown = 0;
  if (list) {
    for (const ScreenMenuItem* item = menu->title ? menu->title->first : nullptr; item; item = item->next) {
      const bool ends = !item->text || std::strcmp(item->text, "Lower Menus") == 0;
      const int fg = ex && entries + 1 == preset ? 255 : 56;
      const int bg = ex && entries + 1 == preset ? 15 : 49;
      if (add_button_list_item_cb(list, ends ? "" : item->text, fg, bg, screen_menu_item_chosen, &result)) {
        set_button_item_align(list, entries, FL_ALIGN_INSIDE | FL_ALIGN_LEFT);
        ++entries;
      }
      if (ends) break;
      ++shown;
    }
    set_button_list_rows(list, entries);
    list->end();
  }
  const int list_h = list ? list->h() : 25;

  Fl_Button* buttons[3] = {};
  for (int k = 0; k < 3; ++k) {
    char text[1024] = "";
    get_msg_text(103810 + k, text);
    buttons[k] = new Fl_Button(5 + 63 * k, 5 + list_h + 10, 60, 24);
    buttons[k]->copy_label(text);
    buttons[k]->labelsize(12);
    const bool on = ex ? enable[k] != 0 : IPICKST[k] > 0;
    if (!on || (number == 39 && k > 0)) buttons[k]->deactivate();
  }
  win->end();
  const bool second_on = buttons[1]->active();
  const bool third_on = buttons[2]->active();

  win->size(198, list_h + 40);
  int ox = 0, oy = 0;
  get_dialog_origin(&ox, &oy);
  win->position(ox, oy);
  win->show();
  push_dialog_origin(0, list_h + 20, win);
  const bool keep = IDRAW == -8;
  if (keep) {
    SCRMENUWIN = win;
    SCRMENUKEEP = 1;
  }
  const ScreenMenuView saved_view = g_view;
  const bool saved_set = g_view_set;
  g_view = {win, list, {buttons[0], buttons[1], buttons[2]}, number, shown};
  g_view_set = true;

  // Pushes in the view are latched: a press and its release often come in
  // the same turn, and the release clears the view's button words.
  clear_view_pushes();
  begin_view_push_latch(0);
  int r = 0;
  while (r == 0) {
    set_view_cursor(66);
    Fl::e_is_click = 0;
    Fl::wait(0.1);
    if (keep && !SCRMENUWIN) win = nullptr;  // deleted by close_screen_menu
    bool pressed[3] = {false, false, false};
    while (Fl_Widget* w = Fl::readqueue())
      for (int k = 0; k < 3; ++k)
        if (win && w == buttons[k] && buttons[k]->active()) pressed[k] = true;
    const bool left = take_view_push(1);
    const bool middle = take_view_push(2);
    const bool right = take_view_push(3);

    if (pressed[0]) {
      if (ex && win) win->hide();
      r = -1;
    } else if (pressed[1] || (middle && second_on)) {
      r = SCRMENULAST != 0 ? SCRMENULAST : -2;
    } else if (pressed[2] || (right && third_on)) {
      r = -3;
    } else if (left && IDRAW != 2 && IDRAW != -8) {
      const bool in_range = preset >= 1 && preset <= shown + 1;
      if (in_range || !ex) {
        // The pushed pixel is the start of the pick that follows.
        PICKSTART = {int(VIEWCURXY[0]), int(VIEWCURXY[1]), 1};
        view_pixel_to_plane(VIEWCURXY[0], VIEWCURXY[1], PICKXY[0], PICKXY[1]);
        r = in_range ? preset : 1;
      }
    } else if (result != 0) {
      r = SCRMENULAST;
    } else if (keep && !win) {
      r = -1;
    }
  }
  end_view_push_latch();
  clear_view_pushes();

  set_view_cursor(0);
  g_view = saved_view;
  g_view_set = saved_set;
  if (win) {
    win->hide();
    delete win;
    pop_dialog_origin(win);
  }
  drop_negative_items(number);
  if (IDRAW == -8 || keep) {
    SCRMENUKEEP = 0;
    SCRMENUWIN = nullptr;
  }
  answer = r;
}

}  // namespace

void draw_menu(int number, int& answer) { run_screen_menu(number, answer, false, nullptr); }

void draw_menu_ex(int number, int& answer, int enable1, int enable2, int enable3) {
  const int enable[3] = {enable1, enable2, enable3};
  run_screen_menu(number, answer, true, enable);
}

void frame::draw_menu_f(const int& number, int& answer) { draw_menu(number, answer); }

const ScreenMenuView* current_screen_menu() { return g_view_set ? &g_view : nullptr; }

void screen_menu_item_chosen(Fl_Widget*, ButtonListItem* item) {
  if (!item) return;
  const int n = item->clicked_index + 1;
  if (item->data) *static_cast<int*>(item->data) = n;
  SCRMENULAST = n;
}

void close_screen_menu() {
  if (!SCRMENUWIN) return;
  DialogWindow* win = SCRMENUWIN;
  SCRMENUWIN = nullptr;
  win->hide();
  delete win;
  pop_dialog_origin(win);
  if (g_view_set && g_view.window == win) g_view_set = false;
}

// ---------------------------------------------------------------------------
// Text-menu picks

void get_menu_pick(int& code, char* text, int& length) {
  // Interactive text picks of the earlier window system no longer exist:
  // a pick comes from the replayed session file or is the empty pick. The
  // pick is kept as the last pick text and appended to the history.
  std::memset(MENUPICKTEXT, ' ', 60);
  MENUPICKTEXT[60] = 0;
  if (REPLAYMODE == 1) {
    READMENUPICK(code, MENUPICKTEXT);
    MENUPICKTEXT[PICKTEXT_LEN - 1] = ' ';
  } else {
    code = 0;
  }
  length = 60;
  while (length > 0 && (MENUPICKTEXT[length - 1] == ' ' || MENUPICKTEXT[length - 1] == 0)) --length;
  WRITEHISTORY(MENUPICKTEXT, nullptr, length);
  if (text) std::memcpy(text, MENUPICKTEXT, 60);
}

void get_menu_pick_xy(int& code, char* text, int& length, float& x, float& y) {
  code = eventLoop();
  length = 0;
  if (text) std::memset(text, ' ', 60);
  x = 0.0f;
  y = 0.0f;
}

// ---------------------------------------------------------------------------
// Located picks in the view

namespace {

int g_typed = 0;  // character typed during a located pick
int g_pick_xy[2] = {0, 0};
int g_pick_button = 0;

int typed_key_handler(int event) {
  if (event != FL_SHORTCUT && event != FL_KEYBOARD) return 0;
  const char* t = Fl::event_text();
  if (!t || static_cast<unsigned char>(t[0]) <= ' ' || (Fl::event_state() & (FL_CTRL | FL_ALT)))
    return 0;
  g_typed = static_cast<unsigned char>(t[0]);
  return 1;
}

bool view_shown() { return graphics_view && graphics_view->shown(); }

}  // namespace

void frame::choicecontrol(int& code, char* text, const int& length, int& status, void*) {
  code = 0;
  status = 0;
  if (text && length > 0) std::memset(text, ' ', std::size_t(length));
  g_pick_button = 0;
  g_typed = 0;
  // Without a view the pick is abandoned as with the key A.
  if (!view_shown()) g_typed = 'A';
  Fl::add_handler(typed_key_handler);
  begin_view_push_latch(1);
  while (!g_pick_button && !g_typed) {
    Fl::wait(VIEW_WAIT_SECONDS);
    for (int b = 1; b <= 3 && !g_pick_button; ++b)
      if (take_view_push(b)) g_pick_button = b;
    if (!view_shown()) g_typed = 'A';
  }
  end_view_push_latch();
  Fl::remove_handler(typed_key_handler);
  get_view_mouse_pos(g_pick_xy[0], g_pick_xy[1]);
  if (g_typed) {
    if (text && length > 0) text[0] = char(g_typed);
    status = 1;
    g_pick_button = 0;
  }
}

void frame::getxyloc(float& x, float& y, int& button) {
  x = float(g_pick_xy[0]);
  y = float(g_pick_xy[1]);
  button = g_pick_button;
}

void frame::choicemsgin(const char* prompt, char* answer) {
  std::memset(answer, ' ', ANSWER_LEN);
  const char* typed = fl_input("%s", "", prompt && *prompt ? prompt : "ANSWER:");
  if (!typed) {
    answer[0] = 'E';
    return;
  }
  std::memcpy(answer, typed, std::min<std::size_t>(std::strlen(typed), ANSWER_LEN));
}

// ---------------------------------------------------------------------------
// Cursors, flush hold, colours

void show_wait_cursor() { set_main_cursor(0); }
void restore_cursor() { set_main_cursor(1); }
void frame::set_cross_cursor() {
  int kind = 2;
  swap_view_cursor(kind);
}
void frame::set_default_cursor() { set_view_cursor_f(1); }
void frame::set_flush_hold(const int& flag) { FLUSHHOLD = flag; }

void hsv_to_rgb(const float& h, const float& s, const float& v, float& r, float& g, float& b) {
  const float h6 = h * 6.0f;
  const int sector = int(std::floor(h6));
  if (sector < 0 || sector > 6) return;
  const float f = h6 - float(sector);
  const float p = v * (1.0f - s);
  const float q = v * (1.0f - s * f);
  const float t = v * (1.0f - s * (1.0f - f));
  switch (sector) {
    case 0:
    case 6: r = v, g = t, b = p; break;
    case 1: r = q, g = v, b = p; break;
    case 2: r = p, g = v, b = t; break;
    case 3: r = p, g = q, b = v; break;
    case 4: r = t, g = p, b = v; break;
    default: r = v, g = p, b = q; break;
  }
}

void rgb_to_hsv(const float& r, const float& g, const float& b, float& h, float& s, float& v) {
  const float mx = std::fmax(r, std::fmax(g, b));
  const float mn = std::fmin(r, std::fmin(g, b));
  v = mx;
  s = mx > 0.0f ? (mx - mn) / mx : 0.0f;
  if (s == 0.0f) {
    h = 0.0f;
    return;
  }
  const float d = mx - mn;
  float hh;
  if (r == mx)
    hh = (g - b) / d;
  else if (g == mx)
    hh = 2.0f + (b - r) / d;
  else
    hh = 4.0f + (r - g) / d;
  hh /= 6.0f;
  if (hh < 0.0f) hh += 1.0f;
  if (hh >= 1.0f) hh -= 1.0f;
  h = hh;
}

// ---------------------------------------------------------------------------
// Entry points of the earlier window system

namespace {
void say(const char* line) {
  std::printf("%s\n", line);
  std::fflush(stdout);
}
}  // namespace

int select_variables() { return say(" #### select_variables"), 0; }
int select_window_mot() { return say(" #### select_window_mot"), 0; }
int eventLoop() { return say(" #### eventLoop"), 0; }
void KVTimeHistoryPlot() { say(" #### KVTimeHistoryPlot"); }
void select_items_to_array() { say(" #### select_items_to_array"); }
void kv_get_graph_file() { say(" #### kv_get_graph_file"); }
void int_array_2_string_array() { say(" #### int_array_2_string_array"); }
void xbworkplane() { say("46 xbworkplane"); }
void tripointvector1() { say("#### tripointvector1"); }
void set_title_display_prop() { say("#### set_title_display_prop"); }
void post_set_trim_line_flag() { say("#### post_set_trim_line_flag"); }
void specialmenu() { say("#### specialmenu"); }
void specialmenuoff() { say("#### specialmenuoff"); }
void print_new_line_stub() { say(" #### new line "); }
void xbrmatlist() { say(" #### xbrmatlist Function dummy "); }
void xbmatlist() { say(" #### xbmatlist Function dummy "); }
void xbprolist() { say(" #### xbprolist Function dummy "); }
void choicespecialmenu() { say("####choicespecialmenu() is NULL! "); }
