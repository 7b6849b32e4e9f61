#include "app/menu.h"

#include <FL/Fl.H>
#include <FL/Fl_Menu_Item.H>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/frame_services.h"
#include "app/messages.h"

Fl_Menu_Item* MENUITEMS = nullptr;
int NMENUITEMS = 0;
ExtraShortcut* EXTRAKEYS = nullptr;

namespace {

// Messages of the menu reader.
constexpr int MSG_MENU_TOO_MANY_ENTRIES = 109110;
constexpr int MSG_MENU_LINE_TOO_LONG = 109111;

constexpr int FIELD_MAX = MENU_LINE_MAX + 1;

CommandHandler g_handlers[MENU_CAPACITY];  // handler of each entry, parallel to MENUITEMS
CommandLookup g_lookup = nullptr;
ExtraShortcut* g_extra_tail = nullptr;

CommandHandler lookup_command(const char* keyword) {
  return g_lookup ? g_lookup(keyword) : find_command(keyword);
}

// Callback of every command entry: runs the handler bound to the entry
// whose path is the callback data.
void menu_item_callback(Fl_Widget*, void* data) {
  if (!MENUITEMS || !data) return;
  for (int i = 0; i < MENU_CAPACITY; ++i) {
    if (MENUITEMS[i].user_data_ == data) {
      if (g_handlers[i]) g_handlers[i]();
      return;
    }
  }
}

char* copy_text(const char* text) {
  if (!text) return nullptr;
  size_t n = std::strlen(text);
  char* copy = static_cast<char*>(std::malloc(n + 1));
  if (!copy) {
    std::fputs("out of memory for a menu entry\n", stderr);
    return nullptr;
  }
  std::memcpy(copy, text, n + 1);
  return copy;
}

void clear_entry(int index) {
  Fl_Menu_Item& e = MENUITEMS[index];
  std::free(const_cast<char*>(e.text));
  std::free(e.user_data_);
  std::memset(static_cast<void*>(&e), 0, sizeof e);
  g_handlers[index] = nullptr;
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The first blank-delimited word of text, at most size - 1 characters.
void first_word(const char* text, char* out, int size) {
  int n = 0;
  if (text) {
    while (is_blank(*text)) ++text;
    while (*text && !is_blank(*text) && n < size - 1) out[n++] = *text++;
  }
  out[n] = '\0';
}

void copy_bounded(char* out, int size, const char* from, size_t count) {
  if (size < 1) return;
  if (count > static_cast<size_t>(size - 1)) count = static_cast<size_t>(size - 1);
  std::memcpy(out, from, count);
  out[count] = '\0';
}

// A function key "F<n>" (n 1 to 19): its key code; 0 for F0, -1 when the
// text is not of that form.
int function_key(const char* key) {
  if (key[0] != 'F') return -1;
  const char* d = key + 1;
  int n;
  if (d[0] >= '0' && d[0] <= '9' && d[1] == '\0') n = d[0] - '0';
  else if (d[0] == '1' && d[1] >= '0' && d[1] <= '9' && d[2] == '\0') n = 10 + (d[1] - '0');
  else return -1;
  return n == 0 ? 0 : 65469 + n;
}

int plain_key(const char* key) {
  if (key[0] && !key[1]) return static_cast<unsigned char>(key[0]);
  int f = function_key(key);
  return f > 0 ? f : 0;
}

void append_extra_shortcut(int shortcut, CommandHandler handler) {
  auto* node = static_cast<ExtraShortcut*>(std::malloc(sizeof(ExtraShortcut)));
  if (!node) {
    std::fputs("out of memory for an extra shortcut\n", stderr);
    return;
  }
  node->shortcut = shortcut;
  node->handler = handler;
  node->next = nullptr;
  if (!EXTRAKEYS) {
    EXTRAKEYS = node;
  } else {
    ExtraShortcut* tail = g_extra_tail;
    if (!tail)
      for (tail = EXTRAKEYS; tail->next; tail = tail->next) {}
    tail->next = node;
  }
  g_extra_tail = node;
}

// Splits a line into up to five comma-separated fields, each trimmed of
// blanks and tabs.
void split_fields(const char* line, char fields[5][FIELD_MAX]) {
  for (int f = 0; f < 5; ++f) fields[f][0] = '\0';
  const char* p = line;
  for (int f = 0; f < 5 && p; ++f) {
    const char* comma = std::strchr(p, ',');
    const char* end = comma ? comma : p + std::strlen(p);
    const char* b = p;
    while (b < end && is_blank(*b)) ++b;
    const char* e = end;
    while (e > b && is_blank(e[-1])) --e;
    copy_bounded(fields[f], FIELD_MAX, b, static_cast<size_t>(e - b));
    p = comma ? comma + 1 : nullptr;
  }
}

// Reads one line of the menu file into buf (at most MENU_LINE_MAX
// characters; the rest of a longer line is read and dropped, and *cut is
// set). A carriage return before the newline is dropped. false at the end
// of the file.
bool read_menu_line(FILE* f, char* buf, bool* cut) {
  int n = 0;
  int c;
  *cut = false;
  bool any = false;
  while ((c = std::fgetc(f)) != EOF) {
    any = true;
    if (c == '\n') break;
    if (n < MENU_LINE_MAX) buf[n++] = static_cast<char>(c);
    else *cut = true;
  }
  if (!any) return false;
  if (n > 0 && buf[n - 1] == '\r' && !*cut) --n;
  buf[n] = '\0';
  return true;
}

// Entries needed after the ones written so far to close every open list:
// the open submenu levels and the bar, and never fewer than the two final
// terminators.
int closing_entries(int depth) { return depth + 1 > 2 ? depth + 1 : 2; }

struct MenuReader {
  int count = 0;
  int depth = 0;            // open submenu lists below the bar
  int toplevel = 0;         // top menus and bar commands read so far
  bool prev_bar = false;    // the previous line was a bar command
  char top_path[FIELD_MAX] = "";
  bool full = false;

  // Room for n more entries that leave depth_after lists open, keeping
  // one entry for the terminator of an end line.
  bool room(int n, int depth_after) const {
    return count + n + closing_entries(depth_after) + 1 <= MENU_CAPACITY;
  }
  void terminator() {
    clear_entry(count++);
    if (depth > 0) --depth;
  }
};

}  // namespace

void set_menu_command_lookup(CommandLookup lookup) { g_lookup = lookup; }

void normalise_menu_path(const char* text, char* out, int size) {
  if (!out || size < 1) return;
  int n = 0;
  if (text) {
    for (; *text && n < size - 1; ++text) {
      char c = *text;
      if (is_blank(c)) continue;
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      out[n++] = c;
    }
  }
  out[n] = '\0';
}

int parse_menu_flags(const char* text) {
  static const struct {
    const char* name;
    int value;
  } names[] = {
      {"MENU_INACTIVE", MENU_FLAG_INACTIVE},   {"MENU_TOGGLE", MENU_FLAG_TOGGLE},
      {"MENU_VALUE", MENU_FLAG_VALUE},         {"MENU_RADIO", MENU_FLAG_RADIO},
      {"MENU_INVISIBLE", MENU_FLAG_INVISIBLE}, {"SUBMENU_POINTER", MENU_FLAG_SUBMENU_POINTER},
      {"SUBMENU", MENU_FLAG_SUBMENU},          {"MENU_DIVIDER", MENU_FLAG_DIVIDER},
      {"MENU_HORIZONTAL", MENU_FLAG_HORIZONTAL},
  };
  char word[FIELD_MAX];
  first_word(text, word, sizeof word);
  int flags = 0;
  for (const auto& n : names)
    if (std::strstr(word, n.name)) flags |= n.value;
  return flags;
}

int parse_accelerator(const char* text) {
  char word[FIELD_MAX];
  first_word(text, word, sizeof word);
  if (!word[0]) return 0;
  if (!word[1]) return static_cast<unsigned char>(word[0]);
  int f = function_key(word);
  if (f >= 0) return f;
  char* plus = std::strchr(word, '+');
  if (!plus) return 0;
  *plus = '\0';
  int modifier = 0;
  if (std::strcmp(word, "CTRL") == 0) modifier = 0x40000;
  else if (std::strcmp(word, "ALT") == 0) modifier = 0x80000;
  else if (std::strcmp(word, "SHIFT") == 0) modifier = 0x10000;
  int key = plain_key(plus + 1);
  return key ? modifier + key : 0;
}

int parse_menu_label(const char* field, char* name, int size) {
  if (name && size > 0) name[0] = '\0';
  if (!field || !field[0] || field[0] == '\r') return MENU_LINE_UNUSABLE;
  if (field[0] != '[') {
    if (name) copy_bounded(name, size, field, std::strlen(field));
    return MENU_LINE_ITEM;
  }
  const char* close = std::strrchr(field, ']');
  if (!close) return MENU_LINE_UNUSABLE;
  char inner[FIELD_MAX];
  copy_bounded(inner, sizeof inner, field + 1, static_cast<size_t>(close - field - 1));
  if (std::strstr(inner, "->")) {
    if (name) copy_bounded(name, size, inner + 2, std::strlen(inner + 2));
    return MENU_LINE_SUBMENU;
  }
  if (std::strstr(inner, "<-")) return MENU_LINE_END_SUBMENU;
  if (std::strstr(inner, "---")) return MENU_LINE_DIVIDER;
  if (std::strstr(inner, "EOF")) return MENU_LINE_END;
  if (const char* bar = std::strstr(field, "<]")) {
    if (name) copy_bounded(name, size, field + 1, static_cast<size_t>(bar - field - 1));
    return MENU_LINE_BAR_COMMAND;
  }
  if (name) copy_bounded(name, size, inner, std::strlen(inner));
  return MENU_LINE_TOP;
}

int menu_add_item(int index, const char* label, const char* accelerators,
                  const char* keyword, const char* path, int flags) {
  if (!MENUITEMS || index < 0 || index >= MENU_CAPACITY) return -1;
  clear_entry(index);
  Fl_Menu_Item& e = MENUITEMS[index];

  char norm[FIELD_MAX * 2];
  normalise_menu_path(path ? path : "", norm, sizeof norm);
  e.text = copy_text(label ? label : "");
  e.user_data_ = copy_text(norm);
  e.flags = flags;
  e.labelsize_ = 14;

  CommandHandler handler = nullptr;
  char word[FIELD_MAX];
  first_word(keyword, word, sizeof word);
  if (word[0]) handler = lookup_command(word);
  g_handlers[index] = handler;
  if (!(flags & (MENU_FLAG_SUBMENU | MENU_FLAG_SUBMENU_POINTER))) e.callback_ = menu_item_callback;

  // Up to four accelerators separated by "/": the first is the entry's own
  // shortcut, the others are extra shortcuts of a bound entry.
  if (accelerators && accelerators[0]) {
    char acc[FIELD_MAX];
    copy_bounded(acc, sizeof acc, accelerators, std::strlen(accelerators));
    char* part = acc;
    for (int k = 0; k < 4 && part; ++k) {
      char* slash = std::strchr(part, '/');
      if (slash) *slash = '\0';
      int key = parse_accelerator(part);
      if (k == 0) e.shortcut_ = key;
      else if (handler) append_extra_shortcut(key, handler);
      part = slash ? slash + 1 : nullptr;
    }
  }
  return index;
}

int read_menu_file(const char* path) {
  FILE* f = path ? std::fopen(path, "r") : nullptr;
  if (!f) return -1;
  free_menu();
  MENUITEMS = static_cast<Fl_Menu_Item*>(std::calloc(MENU_CAPACITY, sizeof(Fl_Menu_Item)));
  if (!MENUITEMS) {
    std::fclose(f);
    std::fputs("out of memory for the menu\n", stderr);
    return -1;
  }
  for (auto& h : g_handlers) h = nullptr;

  MenuReader r;
  char line[MENU_LINE_MAX + 1];
  char fields[5][FIELD_MAX];
  char name[FIELD_MAX];
  char item_path[FIELD_MAX * 2 + 2];
  bool cut = false;
  int lineno = 0;

  read_menu_line(f, line, &cut);  // the header
  ++lineno;
  while (!r.full && read_menu_line(f, line, &cut)) {
    ++lineno;
    if (cut) {
      char arg[16];
      std::snprintf(arg, sizeof arg, "%d", lineno);
      print_msg(MSG_MENU_LINE_TOO_LONG, arg);
    }
    if (line[0] == '\0' || line[0] == '#' || line[0] == ' ') continue;
    split_fields(line, fields);
    int kind = parse_menu_label(fields[0], name, sizeof name);
    if (kind == MENU_LINE_UNUSABLE) continue;

    bool stop = false;
    switch (kind) {
      case MENU_LINE_TOP:
      case MENU_LINE_BAR_COMMAND: {
        bool close_prev = r.toplevel > 0 && !r.prev_bar;
        int depth_after = (close_prev && r.depth > 0 ? r.depth - 1 : r.depth) +
                          (kind == MENU_LINE_TOP ? 1 : 0);
        if (!r.room(close_prev ? 2 : 1, depth_after)) {
          r.full = true;
          break;
        }
        if (close_prev) r.terminator();
        if (kind == MENU_LINE_TOP) {
          menu_add_item(r.count++, name, nullptr, nullptr, fields[1], MENU_FLAG_SUBMENU);
          ++r.depth;
        } else {
          menu_add_item(r.count++, name, fields[2], fields[3], fields[1],
                        parse_menu_flags(fields[4]));
        }
        normalise_menu_path(fields[1], r.top_path, sizeof r.top_path);
        ++r.toplevel;
        break;
      }
      case MENU_LINE_SUBMENU:
        if (!r.room(1, r.depth + 1)) {
          r.full = true;
          break;
        }
        std::snprintf(item_path, sizeof item_path, "%s#%s", r.top_path, fields[1]);
        menu_add_item(r.count++, name, nullptr, nullptr, item_path, MENU_FLAG_SUBMENU);
        ++r.depth;
        break;
      case MENU_LINE_END_SUBMENU:
        if (!r.room(1, r.depth > 0 ? r.depth - 1 : 0)) {
          r.full = true;
          break;
        }
        r.terminator();
        break;
      case MENU_LINE_DIVIDER:
        if (r.count > 0) MENUITEMS[r.count - 1].flags |= MENU_FLAG_DIVIDER;
        break;
      case MENU_LINE_ITEM:
        if (r.toplevel == 0) break;
        if (!r.room(1, r.depth)) {
          r.full = true;
          break;
        }
        std::snprintf(item_path, sizeof item_path, "%s#%s", r.top_path, fields[1]);
        menu_add_item(r.count++, name, fields[2], fields[3], item_path,
                      parse_menu_flags(fields[4]));
        break;
      case MENU_LINE_END:
        stop = true;
        break;
      default:
        break;
    }
    if (r.full) {
      char arg[16];
      std::snprintf(arg, sizeof arg, "%d", lineno);
      print_msg(MSG_MENU_TOO_MANY_ENTRIES, arg);
      break;
    }
    if (stop) {
      r.terminator();  // room for it is always kept
      break;
    }
    r.prev_bar = kind == MENU_LINE_BAR_COMMAND;
  }
  std::fclose(f);

  // Close the last top menu and the bar (and any submenu left open).
  int closing = closing_entries(r.depth);
  for (int k = 0; k < closing && r.count < MENU_CAPACITY; ++k) clear_entry(r.count++);
  NMENUITEMS = r.count;
  return 1;
}

CommandHandler menu_item_handler(int index) {
  if (!MENUITEMS || index < 0 || index >= NMENUITEMS) return nullptr;
  return g_handlers[index];
}

int run_menu_shortcut() {
  if (Fl::modal() || Fl::grab()) return 0;
  for (ExtraShortcut* k = EXTRAKEYS; k; k = k->next) {
    if (k->shortcut && Fl::test_shortcut(static_cast<unsigned>(k->shortcut))) {
      if (k->handler) k->handler();
      return 1;
    }
  }
  return 0;
}

void free_menu() {
  if (MENUITEMS) {
    for (int i = 0; i < MENU_CAPACITY; ++i) clear_entry(i);
    std::free(MENUITEMS);
  }
  MENUITEMS = nullptr;
  NMENUITEMS = 0;
}

void free_extra_shortcuts() {
  while (EXTRAKEYS) {
    ExtraShortcut* next = EXTRAKEYS->next;
    std::free(EXTRAKEYS);
    EXTRAKEYS = next;
  }
  g_extra_tail = nullptr;
}

int find_menu_item(const char* path) {
  if (!MENUITEMS || !path) return -1;
  char wanted[FIELD_MAX * 2 + 2];
  normalise_menu_path(path, wanted, sizeof wanted);
  for (int i = 0; i < NMENUITEMS && i < MENU_CAPACITY; ++i) {
    const Fl_Menu_Item& e = MENUITEMS[i];
    if (!e.text || !e.user_data_) continue;
    if (std::strcmp(static_cast<const char*>(e.user_data_), wanted) == 0) return i;
  }
  return -1;
}

void frame::set_menu_item_active(const char* path, int flag) {
  int i = find_menu_item(path);
  if (i < 0) return;
  if (flag) MENUITEMS[i].flags &= ~MENU_FLAG_INACTIVE;
  else MENUITEMS[i].flags |= MENU_FLAG_INACTIVE;
}

int set_menu_item_value(const char* path, int flag) {
  int i = find_menu_item(path);
  if (i < 0) return -1;
  if (flag) MENUITEMS[i].flags |= MENU_FLAG_VALUE;
  else MENUITEMS[i].flags &= ~MENU_FLAG_VALUE;
  return 1;
}

int get_menu_item_value(const char* path) {
  int i = find_menu_item(path);
  if (i < 0) return -1;
  return (MENUITEMS[i].flags & MENU_FLAG_VALUE) ? 1 : 0;
}

int is_menu_item_inactive(const char* path) {
  int i = find_menu_item(path);
  if (i < 0) return -1;
  return (MENUITEMS[i].flags & MENU_FLAG_INACTIVE) ? 1 : 0;
}
