// Numbered messages, their formatting and the message window.
#include "app/messages.h"

#include <FL/Fl.H>
#include <FL/Fl_Browser.H>
#include <FL/x.H>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "app/command_table.h"
#include "app/frame_services.h"
#include "app/resources.h"
#include "app/view_flush.h"
#include "app/window_state.h"

Fl_Browser* MSGBROWS = nullptr;
int MSGOUT = 1;
int MSGCOUNT = 0;
MsgQueueItem* MSGQUEUE = nullptr;
int MSGWINREADY = 0;

namespace {

constexpr int TEXT_MAX = 1023;      // formatted text, message entry, queued text
constexpr int ARG_TEXT_MAX = 127;   // argument text of print_msg; one argument
constexpr int ARG_COUNT_MAX = 32;
constexpr int KERNEL_LINE_MAX = 1039;
constexpr int HISTORY_LIMIT = 1000;  // counted lines before the history is cut
constexpr int HISTORY_KEEP = 333;
constexpr int QUEUE_LIMIT = 1000;    // texts kept before the window exists
constexpr int HELP_FILE_IMPORT = 0x010600;

// Bounded copy: at most `max` characters and a zero byte.
void copy_cut(char* dst, const char* src, size_t max) {
  size_t n = src ? strnlen(src, max) : 0;
  if (n) std::memcpy(dst, src, n);
  dst[n] = 0;
}

// The shown part of message `number` (after the first ":"); false when the
// catalogue is closed or has no such message.
bool shown_text(int number, char* shown) {
  char stored[TEXT_MAX + 1];
  if (read_msg_entry(number, stored) < 0) {
    shown[0] = 0;
    return false;
  }
  const char* colon = std::strchr(stored, ':');
  copy_cut(shown, colon ? colon + 1 : stored, TEXT_MAX);
  return true;
}

// Puts the arguments of `args` in place of the "%V" markers of `shown`.
int fill_placeholders(const char* shown, const char* args, char* out) {
  if (!*args) {
    copy_cut(out, shown, TEXT_MAX);
    return static_cast<int>(std::strlen(out));
  }
  const char* arg[ARG_COUNT_MAX];
  size_t arg_len[ARG_COUNT_MAX];
  int count = 0;
  for (const char* p = args; count < ARG_COUNT_MAX;) {
    const char* comma = std::strchr(p, ',');
    size_t len = comma ? static_cast<size_t>(comma - p) : std::strlen(p);
    len = std::min<size_t>(len, ARG_TEXT_MAX);
    const char* a = p;
    while (len && *a == ' ') ++a, --len;
    arg[count] = a;
    arg_len[count] = len;
    ++count;
    if (!comma) break;
    p = comma + 1;
  }
  size_t o = 0;
  int next = 0;
  for (const char* s = shown; *s && o < TEXT_MAX;) {
    if (s[0] == '%' && s[1] == 'V') {
      if (next < count) {
        size_t n = std::min(arg_len[next], TEXT_MAX - o);
        std::memcpy(out + o, arg[next], n);
        o += n;
      }
      ++next;
      s += 2;
    } else {
      out[o++] = *s++;
    }
  }
  out[o] = 0;
  return static_cast<int>(o);
}

void queue_text(const char* text) {
  int queued = 0;
  MsgQueueItem** tail = &MSGQUEUE;
  while (*tail) {
    tail = &(*tail)->next;
    ++queued;
  }
  if (queued >= QUEUE_LIMIT) return;
  auto* item = new (std::nothrow) MsgQueueItem;
  if (!item) return;  // dropped, as the window cannot show it later either
  copy_cut(item->text, text, TEXT_MAX);
  item->next = nullptr;
  *tail = item;
}

void show_last_line() {
  MSGBROWS->bottomline(MSGBROWS->size());
  MSGBROWS->redraw();
  flush_unless_held();
}

// Trailing blanks and zero bytes of a kernel text of `length` characters,
// at most `max` of them used.
size_t kernel_text_length(const char* text, int length, size_t max) {
  if (!text || length <= 0) return 0;
  size_t n = strnlen(text, std::min(static_cast<size_t>(length), max));
  while (n && text[n - 1] == ' ') --n;
  return n;
}

// The one place that decides whether the bell may sound: message output on
// and a display open (no beep opens a display of its own); the "turn bell
// on" setting is checked by beep_if_bell_on.
bool bell_allowed() { return MSGOUT != 0 && fl_display != nullptr; }

}  // namespace

void frame::set_msg_output(int flag) { MSGOUT = flag; }

void frame::ring_bell() {
  if (bell_allowed()) beep_if_bell_on();
}

void append_msg_line(const char* text) {
  if (MSGOUT == 0 || !text) return;
  if (!MSGBROWS) {
    // No browser yet: keep the line for the start-up flush.
    if (!MSGWINREADY) queue_text(text);
    return;
  }
  MSGBROWS->format_char(0);
  if (MSGCOUNT > HISTORY_LIMIT) {
    for (int line = MSGBROWS->size() - HISTORY_KEEP; line >= 1; --line) MSGBROWS->remove(line);
    MSGCOUNT = MSGBROWS->size();
  }
  ++MSGCOUNT;
  MSGBROWS->add(text);
  MSGBROWS->bottomline(MSGBROWS->size());
  if (HELPCTX == HELP_FILE_IMPORT) Fl::check();
  MSGBROWS->redraw();
  flush_unless_held();
}

void frame::add_msg_line(const char* text) { append_msg_line(text); }

void replace_last_msg_line(const char* text) {
  if (!MSGBROWS || !text) return;
  MSGBROWS->format_char(0);
  if (MSGBROWS->size() == 0)
    MSGBROWS->add(text);
  else
    MSGBROWS->text(MSGBROWS->size(), text);
  show_last_line();
}

void spin_msg_cursor() {
  if (!MSGBROWS) return;
  MSGBROWS->format_char(0);
  const int last = MSGBROWS->size();
  const char* current = last > 0 ? MSGBROWS->text(last) : nullptr;
  if (!current) current = "";
  char line[TEXT_MAX + 2];
  size_t n = std::strlen(current);
  if (n >= 72) {
    MSGBROWS->add("-");
    show_last_line();
    return;
  }
  std::memcpy(line, current, n + 1);
  char& end = line[n ? n - 1 : 0];
  switch (n ? end : 0) {
    case '-': end = '\\'; break;
    case '\\': end = '|'; break;
    case '|': end = '/'; break;
    case '/': end = '-'; break;
    default: line[n] = '-'; line[n + 1] = 0; break;
  }
  if (last > 0)
    MSGBROWS->text(last, line);
  else
    MSGBROWS->add(line);
  show_last_line();
}

void show_msg(const char* text) {
  if (!text || !*text) return;
  ring_bell();
  if (MSGWINREADY)
    add_msg_line(text);
  else
    queue_text(text);
}

void flush_msg_queue() {
  MSGWINREADY = 1;
  while (MSGQUEUE) {
    MsgQueueItem* item = MSGQUEUE;
    MSGQUEUE = item->next;
    add_msg_line(item->text);
    delete item;
  }
}

int format_msg(int number, char* buffer) {
  if (!buffer) return 0;
  char shown[TEXT_MAX + 1];
  if (!shown_text(number, shown) || !*shown) return 0;
  char args[TEXT_MAX + 1];
  copy_cut(args, buffer, TEXT_MAX);
  char out[TEXT_MAX + 1];
  int n = fill_placeholders(shown, args, out);
  std::memcpy(buffer, out, static_cast<size_t>(n) + 1);
  return n;
}

void frame::print_msg(int number, const char* arguments) {
  char shown[TEXT_MAX + 1];
  if (!shown_text(number, shown) || !*shown) {
    add_msg_line("");
    return;
  }
  char args[ARG_TEXT_MAX + 1];
  copy_cut(args, arguments, ARG_TEXT_MAX);
  char out[TEXT_MAX + 1];
  fill_placeholders(shown, args, out);
  add_msg_line(out);
}

void print_msg_to_buf(int number, char* buffer) {
  if (!buffer) return;
  format_msg(number, buffer);
  add_msg_line(buffer);
}

void get_msg_text(int number, char* buffer) {
  if (!buffer) return;
  shown_text(number, buffer);
}

void frame::print_msg_f(const int& number, char* text, const int& length) {
  char shown[TEXT_MAX + 1];
  if (!shown_text(number, shown) || !*shown) {
    add_msg_line("");  // unknown message: an empty line, the text untouched
    return;
  }
  char args[TEXT_MAX + 1];
  size_t n = kernel_text_length(text, length, TEXT_MAX);
  if (n) std::memcpy(args, text, n);
  args[n] = 0;
  char out[TEXT_MAX + 1];
  int formatted = fill_placeholders(shown, args, out);
  add_msg_line(out);
  if (formatted < length) {
    std::memcpy(text, out, static_cast<size_t>(formatted));
    text[formatted] = 0;
  }
}

void frame::print_text_f(const char* text, const int& length) {
  size_t n = kernel_text_length(text, length, KERNEL_LINE_MAX);
  if (n <= 1) return;
  char line[KERNEL_LINE_MAX + 1];
  std::memcpy(line, text, n);
  line[n] = 0;
  add_msg_line(line);
}

void format_msg_f(const int& number, char* text, const int& length) {
  if (!text || length <= 0) return;
  char buffer[TEXT_MAX + 1] = "";
  format_msg(number, buffer);
  size_t n = std::min(std::strlen(buffer), static_cast<size_t>(length - 1));
  std::memcpy(text, buffer, n);
  text[n] = 0;
}
