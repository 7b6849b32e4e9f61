// Screen picks and the replay of session files (see the header).
#include "graphics/session_replay.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/menus.h"
#include "base/messages.h"
#include "base/text_picks.h"
#include "graphics/overlays.h"
#include "graphics/scene.h"
#include "graphics/view_state.h"
#include "model/kernel_units.h"

char PICKABBR[PICKABBR_MAX + 1][3];
int PICKPIX[2] = {400, 400};
int MENUMODE = 0;

namespace {

constexpr int MSG_NEXT_PICK = 102718;
constexpr int MSG_NEXT_PICK_OR_END = 102723;
constexpr int MSG_REPLAY_ENDED = 102725;
constexpr int MSG_ENTER_COMMAND = 100276;
constexpr int MSG_PICK_CELL = 100302;
constexpr int MSG_NOT_A_CELL = 100303;
constexpr int COLOUR_MENU = 1000102;

// One line of the session file without its line end; false at the end of
// the file. An over-long line is cut (the rest passed over).
bool read_line(std::string& line) {
  std::FILE* f = unit_stream(LUNSES);
  if (!f) return false;
  line.clear();
  int c;
  bool any = false;
  while ((c = std::fgetc(f)) != EOF) {
    any = true;
    if (c == '\n') break;
    if (c != '\r' && line.size() < 512) line.push_back(char(c));
  }
  return any;
}

// Columns [start, start + width) of a record, blank padded as a formatted
// read pads a short record.
std::string field(const std::string& line, std::size_t start, std::size_t width) {
  std::string f = start < line.size() ? line.substr(start, width) : std::string();
  f.resize(width, ' ');
  return f;
}

// Iw: blanks ignored, an all-blank field reads 0.
bool read_int(const std::string& f, int& v) {
  std::string d;
  for (char c : f)
    if (c != ' ') d.push_back(c);
  if (d.empty()) {
    v = 0;
    return true;
  }
  char* end = nullptr;
  const long x = std::strtol(d.c_str(), &end, 10);
  if (*end != 0) return false;
  v = int(x);
  return true;
}

// Fw.d: blanks ignored; digits without a decimal point (and without an
// exponent) read as d decimals.
bool read_real(const std::string& f, int decimals, float& v) {
  std::string d;
  for (char c : f) {
    if (c == ' ') continue;
    d.push_back(c == 'd' || c == 'D' ? 'E' : c);
  }
  if (d.empty()) {
    v = 0.0f;
    return true;
  }
  char* end = nullptr;
  double x = std::strtod(d.c_str(), &end);
  if (*end != 0) return false;
  if (d.find('.') == std::string::npos && d.find_first_of("eE") == std::string::npos)
    x /= std::pow(10.0, decimals);
  v = float(x);
  return true;
}

struct PickRecord {
  int code = 0;
  char abbr[3] = {' ', ' ', ' '};
  int button = 0, key = 0;
  float x = 0.0f, y = 0.0f;
  std::string text;  // the whole pick text of a menu pick
};

// 1 read, 0 a record that cannot be read, -1 the end of the file.
int read_menu_record(PickRecord& r, std::string& raw) {
  if (!read_line(raw)) return -1;
  if (!read_int(field(raw, 0, 4), r.code)) return 0;
  r.text = field(raw, 5, PICKTEXT_LEN);
  std::memcpy(r.abbr, r.text.data(), 3);
  return 1;
}

int read_located_record(PickRecord& r, std::string& raw) {
  if (!read_line(raw)) return -1;
  if (!read_int(field(raw, 0, 4), r.code)) return 0;
  std::memcpy(r.abbr, field(raw, 5, 3).data(), 3);
  if (!read_int(field(raw, 9, 2), r.button)) return 0;
  if (!read_int(field(raw, 11, 4), r.key)) return 0;
  if (!read_real(field(raw, 15, 12), 5, r.x)) return 0;
  if (!read_real(field(raw, 27, 12), 5, r.y)) return 0;
  return 1;
}

// List-directed numbers of one line: exactly `count` taken.
bool read_list(int count, float* out) {
  std::string line;
  if (!read_line(line)) return false;
  for (char& c : line)
    if (c == ',') c = ' ';
  const char* p = line.c_str();
  for (int k = 0; k < count; ++k) {
    char* end = nullptr;
    const double v = std::strtod(p, &end);
    if (end == p) return false;
    out[k] = float(v);
    p = end;
  }
  return true;
}

void resolve_code(PickRecord& r) {
  const int base = VIEWBASE;
  for (int j = 1; j <= base && j <= PICKABBR_MAX; ++j)
    if (std::memcmp(PICKABBR[j], r.abbr, 3) == 0) {
      r.code = j;
      return;
    }
  const int from = base + 1 < 1 ? 1 : base + 1;
  for (int j = from; j <= PICKABBR_MAX; ++j)
    if (std::memcmp(PICKABBR[j], r.abbr, 3) == 0) {
      r.code = j - 1;
      return;
    }
  for (int j = from; j <= PICKABBR_MAX; ++j)
    if (std::memcmp(PICKABBR[j], r.abbr, 2) == 0) {
      r.code = j - 1;
      return;
    }
}

bool is_view_command(int code) {
  const int k = code - VIEWBASE;
  return (k >= 6 && k <= 11) || (k >= 15 && k <= 17);
}

// Reads a view record and shows it; false (view unchanged) when it cannot
// be read.
bool show_recorded_view(bool label) {
  float win[4], axes[9];
  if (!read_list(4, win) || !read_list(3, axes) || !read_list(3, axes + 3) || !read_list(3, axes + 6))
    return false;
  std::memcpy(VIEWWIN, win, sizeof win);
  std::memcpy(VIEWAXES, axes, sizeof axes);
  apply_view_change(VIEWWIN[0], VIEWWIN[1], VIEWWIN[2], VIEWWIN[3]);
  if (label) show_current_label();
  redraw_graphics();
  return true;
}

// The step-mode prompt; true when the answer asks to end the replay.
bool step_prompt(const std::string& text) {
  print_text_f(const_cast<char*>(text.c_str()), PICKTEXT_LEN);
  print_msg(MSG_NEXT_PICK_OR_END, "");
  char answer[ANSWER_LEN + 1] = {};
  choicemsgin("", answer);
  return answer[0] == 'e' || answer[0] == 'E';
}

void end_menu_replay(char* text) {
  REPLAYMODE = -1;
  unit_close(LUNSES, false);
  print_msg(MSG_REPLAY_ENDED, "");
  print_msg(MSG_ENTER_COMMAND, "");
  if (text) {
    std::memset(text, ' ', PICKTEXT_LEN);
    text[PICKTEXT_LEN - 1] = 0;
  }
}

// The next menu record with the step prompt and the code resolution:
// 1 taken, -1 the replay ends.
int next_menu_record(PickRecord& r) {
  std::string raw;
  for (;;) {
    const int st = read_menu_record(r, raw);
    if (st < 0) return -1;
    if (st == 0) continue;
    if (STEPMODE == 1 && step_prompt(r.text)) return -1;
    if (r.code != 0) resolve_code(r);
    return 1;
  }
}

// The next located record: 1 taken, -1 the end of the file. Records that
// cannot be read are echoed to the standard output and passed over.
int next_located_record(PickRecord& r) {
  std::string raw;
  for (;;) {
    const int st = read_located_record(r, raw);
    if (st < 0) return -1;
    if (st == 0) {
      std::printf("%s\n", raw.c_str());
      continue;
    }
    if (r.code > VIEWBASE) resolve_code(r);
    return 1;
  }
}

// The located pick from the session file: true with the record, false when
// the file ended (replay off, the pick goes on interactively).
bool replayed_located_pick(PickRecord& r) {
  while (REPLAYMODE == 1) {
    if (next_located_record(r) < 0) break;
    if (is_view_command(r.code)) {
      PickRecord next;
      if (next_located_record(next) < 0) break;
      if (next.code == REPLAY_VIEW_CODE) {
        REPLAYVIEW();
        continue;
      }
      r = next;
    }
    if (STEPMODE == 1) {
      print_msg(MSG_NEXT_PICK, "");
      char answer[ANSWER_LEN + 1] = {};
      choicemsgin("", answer);
    }
    return true;
  }
  REPLAYMODE = -1;
  return false;
}

// The interactive located pick: code, button, key and the cursor pixel.
void interactive_pick(int& code, int& button, int& key, float& px, float& py, void* extra) {
  char text[PICKTEXT_LEN + 1];
  std::memset(text, ' ', PICKTEXT_LEN);
  text[PICKTEXT_LEN] = 0;
  code = 0;
  int status = 0;
  choicecontrol(code, text, PICKTEXT_LEN, status, extra);
  getxyloc(px, py, button);
  if (status == 1) {
    key = static_cast<unsigned char>(text[0]);
    if (key > 92) key -= 32;
  }
}

}  // namespace

void REPLAYVIEW() { show_recorded_view(false); }

void READMENUPICK(int& code, char* text) {
  if (text) std::memset(text, ' ', PICKTEXT_LEN);
  for (;;) {
    PickRecord r;
    if (next_menu_record(r) < 0) {
      end_menu_replay(text);
      return;
    }
    if (r.code == REPLAY_VIEW_CODE) {
      show_recorded_view(true);
      continue;
    }
    if (is_view_command(r.code)) {
      PickRecord next;
      if (next_menu_record(next) < 0) {
        end_menu_replay(text);
        return;
      }
      if (next.code == REPLAY_VIEW_CODE) {
        show_recorded_view(true);
        continue;
      }
      if (is_view_command(next.code)) continue;
      r = next;
    } else {
      print_text_f(const_cast<char*>(r.text.c_str()), PICKTEXT_LEN);
      print_msg(MSG_NEXT_PICK_OR_END, "");
    }
    code = r.code;
    if (text) {
      std::memcpy(text, r.text.data(), PICKTEXT_LEN);
      text[PICKTEXT_LEN - 1] = 0;
    }
    return;
  }
}

namespace {

// The located pick of both routines: true with the replayed record's
// fields, false after an interactive pick whose cursor pixel is in px, py.
bool located_pick(int& code, int& button, int& key, float& x, float& y, float& px, float& py,
                  void* extra) {
  PICKPIX[0] = PICKPIX[1] = 400;
  PickRecord r;
  if (REPLAYMODE == 1 && replayed_located_pick(r)) {
    code = r.code;
    button = r.button;
    key = r.key;
    x = r.x;
    y = r.y;
    return true;
  }
  interactive_pick(code, button, key, px, py, extra);
  PICKPIX[0] = int(px);
  PICKPIX[1] = int(py);
  return false;
}

}  // namespace

void GETPICKXY(int& code, int& button, int& key, float& x, float& y, void* extra) {
  float px = 0.0f, py = 0.0f;
  if (!located_pick(code, button, key, x, y, px, py, extra)) pixel_to_view(px, py, x, y);
}

void GETPICKPIX(int& code, int& button, int& key, float& x, float& y) {
  float px = 0.0f, py = 0.0f;
  if (located_pick(code, button, key, x, y, px, py, nullptr)) return;
  x = px;
  y = float(VIEWPIX[1]) - py;
}

int palette_cell_at(float x, float y, int width, int height) {
  const float W = float(width), H = float(height);
  const float d = (H - 10.0f) / 15.0f;
  if (x < W - 5.0f - d || x > W - 5.0f) return 0;
  for (int i = 1; i <= 15; ++i)
    if (y >= H - 5.0f - float(i) * d && y <= H - 5.0f - float(i - 1) * d) return i;
  return 0;
}

void PICKPALETTECELL(int& cell) {
  cell = 0;
  bool first = true;
  for (;;) {
    print_msg(MSG_PICK_CELL, "");
    if (first) {
      int answer = 0;
      draw_menu_f(COLOUR_MENU, answer);
      MENUMODE = 2;
      first = false;
    }
    int code = 0, button = 0, key = 67;
    float x = 0.0f, y = 0.0f;
    GETPICKPIX(code, button, key, x, y);
    if (code == 2 || key == 65 || key == 69) return;
    const int i = palette_cell_at(x, y, VIEWPIX[0], VIEWPIX[1]);
    if (i > 0) {
      cell = i;
      return;
    }
    ring_bell();
    print_msg(MSG_NOT_A_CELL, "");
  }
}

int read_zoom_record(float* bounds) {
  std::string raw;
  while (read_line(raw)) {
    int code = 0;
    float v[4];
    bool ok = read_int(field(raw, 0, 4), code);
    for (int k = 0; k < 4 && ok; ++k) ok = read_real(field(raw, 4 + 12 * std::size_t(k), 12), 5, v[k]);
    if (!ok) continue;
    std::memcpy(bounds, v, sizeof v);
    return 1;
  }
  return -1;
}
