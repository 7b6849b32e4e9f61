// Readers of curve files. Lines are read as 80 columns; numeric fields
// follow the fixed-format rules: blanks inside a field are ignored, a blank
// field reads as 0 and a real without a decimal point or exponent has d
// implied decimals (F10.3: 12345 reads 12.345).
#include "analysis/curves/load_curve_files.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "analysis/curves/load_curve_store.h"
#include "base/defaults.h"
#include "base/messages.h"
#include "base/questions.h"
#include "edit/card_fields.h"
#include "model/kernel_units.h"
#include "readers/deck_names.h"
#include "translate/fe_text.h"
#include "translate/file_prompts.h"

namespace {

constexpr int LINE_COLS = 80;
constexpr int LIST_POINT_MAX = 249;

struct Line {
  char text[LINE_COLS + 1];  // blank padded to LINE_COLS columns
};

enum class Got { line, end, error };

// Reads one line (the columns beyond 80 are skipped).
Got read_line(std::FILE* f, Line& line) {
  char buf[LINE_COLS + 2];
  if (!std::fgets(buf, sizeof buf, f)) return std::ferror(f) ? Got::error : Got::end;
  std::size_t n = std::strlen(buf);
  if (n > 0 && buf[n - 1] == '\n') {
    --n;
  } else {
    int c = 0;
    while ((c = getc_unlocked(f)) != EOF && c != '\n') {
    }
  }
  if (n > LINE_COLS) n = LINE_COLS;
  if (n > 0 && buf[n - 1] == '\r') --n;
  std::memcpy(line.text, buf, n);
  std::memset(line.text + n, ' ', LINE_COLS - n);
  line.text[LINE_COLS] = '\0';
  return Got::line;
}

// Columns c1..c2 (1-based) with the blanks taken out.
int compact(const Line& line, int c1, int c2, char* out, int room) {
  int n = 0;
  for (int c = c1; c <= c2 && c <= LINE_COLS; ++c) {
    const char ch = line.text[c - 1];
    if (ch == ' ' || ch == '\t') continue;
    if (n + 1 >= room) return -1;
    out[n++] = ch;
  }
  out[n] = '\0';
  return n;
}

std::string_view columns(const Line& line, int c1, int c2) {
  if (c1 < 1) c1 = 1;
  if (c2 > LINE_COLS) c2 = LINE_COLS;
  if (c2 < c1) return {};
  return std::string_view(line.text + c1 - 1, std::size_t(c2 - c1 + 1));
}

bool read_int(const Line& line, int c1, int c2, int& v) { return fetext::field_int(columns(line, c1, c2), v); }

// A real as written (s without blanks); with implied > 0, a value without
// decimal point or exponent gets that many implied decimals.
bool read_real_text(const char* s, int implied, float& v) {
  if (!*s) {
    v = 0.0f;
    return true;
  }
  double r = 0.0;
  if (!fetext::parse_real(s, r)) return false;
  if (implied > 0 && !std::strpbrk(s, ".eEdD")) r /= std::pow(10.0, implied);
  v = static_cast<float>(r);
  return std::isfinite(v);
}

bool read_real(const Line& line, int c1, int c2, int implied, float& v) {
  char s[96];
  return compact(line, c1, c2, s, sizeof s) >= 0 && read_real_text(s, implied, v);
}

bool starts(const Line& line, const char* word) { return std::strncmp(line.text, word, std::strlen(word)) == 0; }

void echo(const Line& line) {
  int n = LINE_COLS;
  while (n > 0 && line.text[n - 1] == ' ') --n;
  print_text_f(line.text, n);
}

void blank_name(char* name, const Line& line, int c1) {
  std::memcpy(name, line.text + c1 - 1, 8);
}

// Appends a read curve under its number or, when that is in use, under
// last issued + 1. The position, 0 when the store is full.
int store_curve(int number, int kind, const char* name, int n, const float (*xy)[2]) {
  if (NCURVE >= CURVE_MAX) {
    print_msg(101773, "");
    return 0;
  }
  return append_load_curve(unclashed_curve_number(number), kind, name, n, xy);
}

// Drops the curve being read at the last position.
void drop_last_curve() {
  if (NCURVE < 1) return;
  CURVEXY[NCURVE][CURVEPT_MAX - 1][1] = 0.0f;
  --NCURVE;
}

bool is_keyword(const Line& line) { return starts(line, "*DEFINE_CURVE") || starts(line, "*define_curve"); }
bool is_title_keyword(const Line& line) {
  return starts(line, "*DEFINE_CURVE_TITLE") || starts(line, "*define_curve_title");
}

// The KRYD load-curve file after its header line; the count of curves read.
int read_kryd(std::FILE* f) {
  static float pts[CURVEPT_MAX][2];
  int read = 0, number = 0, kind = 0, n = 0;
  bool pending = false;
  char name[8];
  std::memset(name, ' ', 8);
  auto flush = [&]() -> bool {
    if (pending && n > 0) {
      if (!store_curve(number, kind, name, n, pts)) return false;
      ++read;
    }
    pending = false;
    return true;
  };
  Line line;
  for (;;) {
    if (read_line(f, line) != Got::line || starts(line, "END")) {
      flush();
      return read;
    }
    if (line.text[0] == '$') continue;
    if (starts(line, "CURVE")) {
      if (!flush()) return read;
      if (!read_int(line, 6, 10, number)) {
        print_msg(101795, "");
        echo(line);
        return read;
      }
      if (!read_int(line, 10, 14, kind)) {
        print_msg(101797, "");
        echo(line);
        return read;
      }
      blank_name(name, line, 17);
      pending = true;
      n = 0;
      continue;
    }
    float x = 0.0f, y = 0.0f;
    if (!read_real(line, 1, 10, 3, x) || !read_real(line, 11, 20, 3, y)) {
      print_msg(101798, "");
      echo(line);
      return read;
    }
    if (n >= CURVEPT_USE) {
      print_msg(100449, "");
      return read;
    }
    pts[n][0] = x, pts[n][1] = y;
    ++n;
  }
}

}  // namespace

void READDEFCURVE(const int& unit, int& count) {
  std::FILE* f = trans_channel(unit);
  if (!f) return;
  Line line;
  Got got = read_line(f, line);
  for (;;) {
    // Scan for the next keyword.
    while (got == Got::line && !is_keyword(line)) got = read_line(f, line);
    if (got != Got::line) return;
    // A keyword: its title line (titled form), comments, card 1.
    bool titled = is_title_keyword(line);
    char name[8];
    std::memcpy(name, "LDCU0000", 8);
    int kind = 0;
    bool keyword_again = false;
    for (;;) {
      got = read_line(f, line);
      if (got != Got::line) return;
      if (std::strncmp(line.text, "$CURVENAME", 10) == 0) {
        blank_name(name, line, 13);
        int k = 0;
        if (read_int(line, 21, 30, k)) kind = k;
        continue;
      }
      if (line.text[0] == '$') continue;
      if (line.text[0] == '*') {
        keyword_again = true;
        break;
      }
      if (titled) {
        titled = false;  // the title line
        continue;
      }
      break;
    }
    if (keyword_again) continue;
    int number = 0;
    if (!read_int(line, 1, 10, number)) {
      print_msg(101795, "");
      echo(line);
      got = read_line(f, line);
      continue;
    }
    const int p = store_curve(number, kind, name, 0, nullptr);
    if (!p) return;
    if (std::memcmp(CURVENAME[p], "LDCU0000", 8) == 0) PUTNAMENUM(CURVENAME[p], CURVEID[p]);
    ++count;
    // The point lines.
    for (;;) {
      got = read_line(f, line);
      if (got == Got::error) {
        drop_last_curve();
        --count;
        return;
      }
      if (got == Got::end) return;
      if (line.text[0] == '$') continue;
      if (line.text[0] == '*') break;
      char fields[CARDFIELD_MAX][CARDFIELD_LEN];
      int nf = 0;
      SPLITFIELDS(line.text, 1, LINE_COLS, fields, nf);
      if (nf < 2) continue;
      float v[2];
      bool ok = true;
      for (int k = 0; k < 2 && ok; ++k) {
        char s[CARDFIELD_LEN + 1];
        std::memcpy(s, fields[k], CARDFIELD_LEN);
        s[CARDFIELD_LEN] = '\0';
        char t[CARDFIELD_LEN + 1];
        int m = 0;
        for (int i = 0; i < CARDFIELD_LEN; ++i)
          if (s[i] != ' ') t[m++] = s[i];
        t[m] = '\0';
        ok = read_real_text(t, 0, v[k]);
      }
      if (!ok) {
        print_msg(101798, "");
        echo(line);
      } else if (CURVENPT[p] >= CURVEPT_USE) {
        print_msg(100449, "");
        ok = false;
      }
      if (!ok) {
        drop_last_curve();
        --count;
        got = read_line(f, line);
        break;
      }
      CURVEXY[p][CURVENPT[p]][0] = v[0];
      CURVEXY[p][CURVENPT[p]][1] = v[1];
      ++CURVENPT[p];
    }
  }
}

void READCURVELIST(const int& unit, int& count, int& status) {
  status = 0;
  count = 0;
  std::FILE* f = trans_channel(unit);
  if (!f) {
    status = -1;
    return;
  }
  std::rewind(f);
  Line line;
  int total = 0;
  auto fail = [&]() {
    status = -1;
    count = total - 1;
  };
  if (read_line(f, line) != Got::line || !read_int(line, 1, 6, total)) {
    status = -1;
    count = -1;
    return;
  }
  if (total < 1) return;
  static float pts[CURVEPT_MAX][2];
  for (int c = 0; c < total; ++c) {
    if (read_line(f, line) != Got::line) return fail();
    int a = 61;
    for (int col = 1; col <= 60; ++col)
      if (line.text[col - 1] == '\'') {
        a = col;
        break;
      }
    int b = a + 10;
    for (int col = a + 1; col <= a + 9 && col <= LINE_COLS; ++col)
      if (line.text[col - 1] == '\'') {
        b = col;
        break;
      }
    int m = 0;
    if (!read_int(line, 5, a - 1, m)) return fail();
    if (m < 1) continue;
    if (a > 60) {
      print_msg(101786, "");
      echo(line);
      return fail();
    }
    char name[8];
    std::memset(name, ' ', 8);
    for (int col = a + 1, k = 0; col < b && k < 8 && col <= LINE_COLS; ++col, ++k) name[k] = line.text[col - 1];
    int number = 0;
    if (!read_int(line, b + 1, b + 4, number) || number < 1) number = MAXLCID + 1;
    if (m > LIST_POINT_MAX) {
      print_msg(100449, "");
      return fail();
    }
    for (int i = 0; i < m; ++i) {
      if (read_line(f, line) != Got::line) return fail();
      if (!read_real(line, 1, 15, 3, pts[i][0]) || !read_real(line, 16, 30, 3, pts[i][1])) {
        print_msg(101798, "");
        echo(line);
        return fail();
      }
    }
    if (!store_curve(number, 0, name, m, pts)) return fail();
  }
  count = total;
}

void READCURVEUNIT(const int& unit, int& count) {
  count = 0;
  std::FILE* f = trans_channel(unit);
  if (f) {
    std::rewind(f);
    Line line;
    for (;;) {
      const long at = std::ftell(f);
      if (read_line(f, line) != Got::line) break;
      if (starts(line, "$ KRYD LOAD CURVE") || starts(line, "$ kryd load curve")) {
        count = read_kryd(f);
        break;
      }
      if (line.text[0] == '$') continue;
      if (line.text[0] == '*') {
        std::fseek(f, at, SEEK_SET);
        READDEFCURVE(unit, count);
        break;
      }
      int status = 0;
      READCURVELIST(unit, count, status);
      if (status == -1) print_msg(101778, "");
      break;
    }
  }
  char text[61];
  std::snprintf(text, sizeof text, "%6d", count < 0 ? 0 : count);
  print_msg(101781, text);
}

void READCURVEFILE() {
  // The filter label shows the first 5 characters of the curve-file pattern.
  int state = -1;
  char pattern[DEFAULT_VALUE_SIZE] = "";
  get_default_str("load curve filter", 17, state, pattern);
  if (state < 0 || !pattern[0] || std::strlen(pattern) > 9) std::strcpy(pattern, "*.cur");
  const std::string filter = "Kestrova Curve(" + std::string(pattern, std::min<std::size_t>(5, std::strlen(pattern))) + ")";
  int mode = 2;
  choose_file_last_dir("Open Curve File", filter.c_str(), mode);
  if (mode != 1) return;
  FILEKIND = 15;
  int open = 0;
  FEFILEOPEN(LUNWRK, open);
  if (open == -1) return;
  int count = 0;
  READCURVEUNIT(LUNWRK, count);
  trans_channel_close(LUNWRK);
}
