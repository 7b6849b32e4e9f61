#include "geometry/exchange_stream.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kMaxLine = 82;
// Counts read from a file are refused above the model's control-point
// capacity (no surface of the system has more points).
constexpr long long kMaxPoints = 3200000;
constexpr int kMaxDegree = 1000;

// One line of the file (at most kMaxLine characters; a longer line is
// delivered in pieces), cut at its first CR. False at the end of the file.
constexpr int kReadBlock = 1 << 18;

bool read_raw_line(LinStream* s, char* buf) {
  int n = 0;
  bool any = false;
  while (n < kMaxLine) {
    if (s->rpos >= s->rlen) {
      s->rlen = int(std::fread(s->rbuf, 1, kReadBlock, s->file));
      s->rpos = 0;
      if (s->rlen <= 0) break;
    }
    any = true;
    const char* from = s->rbuf + s->rpos;
    const int scan = std::min(s->rlen - s->rpos, kMaxLine - n);
    const char* nl = static_cast<const char*>(std::memchr(from, '\n', std::size_t(scan)));
    const int take = nl ? int(nl - from) : scan;
    std::memcpy(buf + n, from, std::size_t(take));
    n += take;
    s->rpos += take;
    if (nl) {
      ++s->rpos;
      break;
    }
  }
  buf[n] = '\0';
  if (char* cr = static_cast<char*>(std::memchr(buf, '\r', std::size_t(n)))) *cr = '\0';
  return any;
}

bool is_blank(const char* t) {
  for (; *t; ++t)
    if (!std::isspace(static_cast<unsigned char>(*t))) return false;
  return true;
}

int kind_of(const char* t) {
  // Point lines begin with a blank, a sign or a digit: one look decides.
  if (t[0] == 'P' && std::strncmp(t, "PART", 4) == 0) return LIN_PART;
  if (t[0] == 'L' && std::strncmp(t, "LINE", 4) == 0) return LIN_LINE;
  if (t[0] == 'S' && std::strncmp(t, "SURF", 4) == 0) return LIN_SURF;
  return LIN_DATA;
}

// Delivers the next record line (the pushed-back one first); false at the
// end of the file.
bool next_record(LinStream* s) {
  if (s->pushed_back) {
    s->pushed_back = 0;
    return s->rec_kind != LIN_NONE;
  }
  for (;;) {
    if (!read_raw_line(s, s->line_buf)) {
      s->rec_kind = LIN_NONE;
      s->line_buf[0] = '\0';
      return false;
    }
    if (!is_blank(s->line_buf)) break;
  }
  s->rec_kind = kind_of(s->line_buf);
  return true;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A number in free form at p: blanks (and commas) skipped, then an optional
// sign, digits with an optional point, an optional exponent (E or D, any
// number of digits). The number ends at the first character that cannot
// continue it, so "1.0E+00-2.0E+00" holds two numbers. False when no
// number starts there; p moves past the number. One pass gathers the
// digits: with at most 15 significant digits and a power of ten up to
// 1e22 (both exact doubles) the value is one correctly rounded product or
// quotient; other numbers go to from_chars.
bool scan_number(const char*& p, double& value) {
  static const double pow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  while (*p == ' ' || *p == '\t' || *p == ',') ++p;
  const char* q = p;
  const bool minus = *q == '-';
  if (*q == '+' || *q == '-') ++q;
  // A number begins with a digit or a point followed by a digit.
  if (!is_digit(*q) && !(*q == '.' && is_digit(q[1]))) return false;
  const char* start = minus ? q - 1 : q;
  std::uint64_t m = 0;
  int sig = 0, frac = 0;
  bool exact = true;
  for (; is_digit(*q); ++q) {
    if (sig == 0 && *q == '0') continue;
    if (++sig > 15) exact = false;
    m = m * 10 + std::uint64_t(*q - '0');
  }
  if (*q == '.') {
    for (++q; is_digit(*q); ++q) {
      ++frac;
      if (sig == 0 && *q == '0') continue;
      if (++sig > 15) exact = false;
      m = m * 10 + std::uint64_t(*q - '0');
    }
  }
  const char* mantissa_end = q;
  bool d_exponent = false, negative_exp = false;
  int x = 0;
  if (*q == 'E' || *q == 'e' || *q == 'D' || *q == 'd') {
    const char* e = q + 1;
    bool neg = false;
    if (*e == '+' || *e == '-') neg = *e++ == '-';
    if (is_digit(*e)) {
      d_exponent = *q == 'D' || *q == 'd';
      negative_exp = neg;
      for (; is_digit(*e); ++e)
        if (x < 100000) x = x * 10 + (*e - '0');
      if (neg) x = -x;
      q = e;
    }
  }
  const int e10 = x - frac;
  if (exact && e10 >= -22 && e10 <= 22) {
    double v = double(m);
    if (m != 0) v = e10 >= 0 ? v * pow10[e10] : v / pow10[-e10];
    value = minus ? -v : v;
    p = q;
    return true;
  }
  double v = 0;
  std::from_chars_result r{};
  if (!d_exponent) {
    r = std::from_chars(start, q, v);
  } else {
    // "D" exponents become "E" for the conversion.
    char text[512];
    const std::size_t n = std::min<std::size_t>(std::size_t(q - start), sizeof text);
    std::memcpy(text, start, n);
    if (std::size_t(mantissa_end - start) < n) text[mantissa_end - start] = 'E';
    r = std::from_chars(text, text + n, v);
  }
  if (r.ec == std::errc::result_out_of_range) {
    // Beyond the range of a double: a negative exponent underflows to 0,
    // anything else is infinite.
    v = negative_exp ? 0.0 : (minus ? -HUGE_VAL : HUGE_VAL);
  } else if (r.ec != std::errc()) {
    return false;
  }
  value = v;
  p = q;
  return true;
}

// n numbers of a line in free form; missing numbers are 0.
void scan_free(const char* line, double* out, int n) {
  const char* p = line;
  int k = 0;
  for (; k < n; ++k)
    if (!scan_number(p, out[k])) break;
  for (; k < n; ++k) out[k] = 0;
}

// The number in free form from character `col` on; 0 when there is none.
double column_value(const char* line, int col) {
  if (col >= int(std::strlen(line))) return 0;
  const char* p = line + col;
  double v = 0;
  return scan_number(p, v) ? v : 0.0;
}

// An integer field of `width` characters from `col` on.
bool field_int(const char* line, int col, int width, int& out) {
  const int len = int(std::strlen(line));
  if (col >= len) return false;
  char field[16] = {};
  const int n = std::min(width, len - col);
  std::memcpy(field, line + col, std::size_t(n));
  const char* p = field;
  double v = 0;
  if (!scan_number(p, v) || v < INT_MIN || v > INT_MAX) return false;
  out = int(v);
  return true;
}

int value_width(const LinStream* s) { return s->format == 2 ? 20 : 10; }

// A list of n values read by column, three per line, starting on a new
// line. A keyword line or the end of the file fails the list (a keyword
// line is kept for the next read).
bool read_value_list(LinStream* s, double* out, int n) {
  const int w = value_width(s);
  for (int k = 0; k < n; ++k) {
    if (k % 3 == 0) {
      if (!next_record(s)) return false;
      if (s->rec_kind != LIN_DATA) {
        s->pushed_back = 1;
        return false;
      }
    }
    out[k] = column_value(s->line_buf, (k % 3) * w);
  }
  return true;
}

// A data line in free form (n numbers).
bool read_data_line(LinStream* s, double* out, int n) {
  if (!next_record(s)) return false;
  if (s->rec_kind != LIN_DATA) {
    s->pushed_back = 1;
    return false;
  }
  scan_free(s->line_buf, out, n);
  return true;
}

// The points of a LINE record (after its keyword line) up to the next
// keyword line, which is pushed back, or the end of the file.
void read_points(LinStream* s, std::vector<double>& pts) {
  while (next_record(s)) {
    if (s->rec_kind != LIN_DATA) {
      s->pushed_back = 1;
      return;
    }
    double v[3];
    scan_free(s->line_buf, v, 3);
    pts.insert(pts.end(), v, v + 3);
  }
}

ExchTrimSurface* read_surface(LinStream* s) {
  int h[4] = {};
  if (!next_record(s)) return nullptr;
  if (s->rec_kind != LIN_DATA) {
    s->pushed_back = 1;
    return nullptr;
  }
  if (!field_int(s->line_buf, 0, 5, h[0]) || h[0] != 1) return nullptr;
  field_int(s->line_buf, 5, 5, h[1]);
  field_int(s->line_buf, 10, 5, h[2]);
  int nloops = std::max(h[2], 0);

  if (!next_record(s)) return nullptr;
  if (s->rec_kind != LIN_DATA) {
    s->pushed_back = 1;
    return nullptr;
  }
  int g[5] = {};
  for (int k = 0; k < 5; ++k)
    if (!field_int(s->line_buf, 5 * k, 5, g[k])) return nullptr;
  if (g[0] < 1 || g[1] < 1 || g[2] < 1 || g[3] < 1) return nullptr;
  if (g[2] > kMaxDegree || g[3] > kMaxDegree ||
      (static_cast<long long>(g[0]) + 1) * (static_cast<long long>(g[1]) + 1) > kMaxPoints)
    return nullptr;
  const int type = g[4];
  const int rational = type > 10 ? 1 : 0;
  ExchSurface* sf = create_exch_surface(g[2], g[3], g[0] + 1, g[1] + 1, rational);
  if (!check_exch_surface(sf) || (rational && !sf->weights)) {
    free_exch_surface(sf);
    return nullptr;
  }
  sf->flags |= std::uint32_t((rational ? type - 11 : type - 1) & 3);

  bool ok = read_value_list(s, sf->knots_u, sf->ncp_u + sf->deg_u + 1) &&
            read_value_list(s, sf->knots_v, sf->ncp_v + sf->deg_v + 1) &&
            (!rational || read_value_list(s, sf->weights, sf->ncp_u * sf->ncp_v));
  for (int k = 0; ok && k < sf->ncp_u * sf->ncp_v; ++k) ok = read_data_line(s, sf->ctrl_pts + 3 * k, 3);
  double r[2] = {};
  if (ok && (ok = read_data_line(s, r, 2))) {
    sf->u_min = r[0];
    sf->u_max = r[1];
  }
  if (ok && (ok = read_data_line(s, r, 2))) {
    sf->v_min = r[0];
    sf->v_max = r[1];
  }
  if (!ok) {
    free_exch_surface(sf);
    return nullptr;
  }

  // The loop records, gathered before the loops are built (their count is
  // bounded by what the file really holds).
  std::vector<std::vector<double>> recs;
  for (int k = 0; k < nloops; ++k) {
    if (!next_record(s) || s->rec_kind != LIN_LINE) {
      if (s->rec_kind != LIN_NONE && s->rec_kind != LIN_LINE) s->pushed_back = 1;
      free_exch_surface(sf);
      return nullptr;
    }
    recs.emplace_back();
    read_points(s, recs.back());
    if (recs.back().empty()) {
      free_exch_surface(sf);
      return nullptr;
    }
  }

  ExchTrimSurface* t = create_exch_trim_surface();
  if (!t) {
    free_exch_surface(sf);
    return nullptr;
  }
  t->surf = sf;
  t->trimmed = nloops > 1 ? 1 : 0;
  if (nloops == 0) return t;
  const int n_inner = nloops > 2 ? (nloops - 1) / 2 : 0;
  const bool outer_uv = nloops % 2 == 0;
  // Fills a loop from its model-space record and (optionally) the
  // parameter-space record; a parameter record of another length fills
  // what both hold, the rest stays 0.
  auto make_loop = [&](int model_rec, int param_rec) -> ExchLoop* {
    const std::vector<double>& m = recs[std::size_t(model_rec)];
    const int n = int(m.size() / 3);
    ExchLoop* l = create_exch_loop(n, param_rec >= 0 ? 1 : 0);
    if (!l || (param_rec >= 0 && !l->uv)) {
      free_exch_loop(l);
      return nullptr;
    }
    std::memcpy(l->pts, m.data(), sizeof(double) * m.size());
    if (param_rec >= 0) {
      const std::vector<double>& p = recs[std::size_t(param_rec)];
      const int np = std::min(n, int(p.size() / 3));
      for (int i = 0; i < np; ++i) {
        l->uv[2 * i] = p[3 * std::size_t(i)];
        l->uv[2 * i + 1] = p[3 * std::size_t(i) + 1];
      }
    }
    return l;
  };
  // Records: 0 outer, 1..n_inner inner loops, then (even L) the outer
  // parameter loop, then the inner parameter loops.
  const int first_param = 1 + n_inner;
  t->outer = make_loop(0, outer_uv ? first_param : -1);
  bool built = t->outer != nullptr;
  if (built && n_inner > 0) {
    t->inner = static_cast<ExchLoop**>(std::calloc(std::size_t(n_inner), sizeof(ExchLoop*)));
    built = t->inner != nullptr;
    if (built) t->n_inner = n_inner;
    for (int i = 0; built && i < n_inner; ++i) {
      const int pr = first_param + (outer_uv ? 1 : 0) + i;
      t->inner[i] = make_loop(1 + i, pr < nloops ? pr : -1);
      if (t->inner[i] && !t->inner[i]->uv) {
        // No parameter record left for it (odd L with L - 1 not even
        // divisible): inner loops always carry parameter points.
        ExchLoop* l = create_exch_loop(t->inner[i]->count, 1);
        if (l) std::memcpy(l->pts, t->inner[i]->pts, sizeof(double) * 3 * std::size_t(l->count));
        free_exch_loop(t->inner[i]);
        t->inner[i] = l;
      }
      built = t->inner[i] != nullptr;
    }
  }
  if (!built) {
    free_exch_trim_surface(t);
    return nullptr;
  }
  return t;
}

bool put(LinStream* s, const char* text) { return std::fputs(text, s->file) >= 0; }

bool put_value_list(LinStream* s, const double* v, int n) {
  bool ok = true;
  for (int k = 0; k < n && ok; ++k) {
    std::snprintf(s->line_buf, sizeof s->line_buf, "%20.10E", v[k]);
    ok = put(s, s->line_buf) && ((k % 3 != 2 && k != n - 1) || put(s, "\n"));
  }
  return ok;
}

bool put_point(LinStream* s, double x, double y, double z) {
  std::snprintf(s->line_buf, sizeof s->line_buf, "%20.10E%20.10E%20.10E\n", x, y, z);
  return put(s, s->line_buf);
}

bool put_line_record(LinStream* s, const double* pts, const double* uv, int n) {
  std::snprintf(s->line_buf, sizeof s->line_buf, "LINE%8u\n", unsigned(++s->line_no));
  bool ok = put(s, s->line_buf);
  for (int i = 0; i < n && ok; ++i) {
    if (pts)
      ok = put_point(s, pts[3 * i], pts[3 * i + 1], pts[3 * i + 2]);
    else
      ok = put_point(s, uv ? uv[2 * i] : 0.0, uv ? uv[2 * i + 1] : 0.0, 0.0);
  }
  return ok;
}

bool write_surface(LinStream* s, const ExchTrimSurface* t) {
  const ExchSurface* sf = t->surf;
  const ExchLoop* outer = t->outer;
  if (!check_exch_surface(sf) || !outer) return false;  // cannot be written: nothing written
  const bool rational = (sf->flags & EXCH_RATIONAL) && sf->weights;
  const int n_inner = t->inner ? std::max(t->n_inner, 0) : 0;
  const int nloops = 2 * n_inner + 1 + (outer->uv ? 1 : 0);
  const int type = (rational ? 11 : 1) + int(sf->flags & 3u);
  char buf[128];
  std::snprintf(buf, sizeof buf, "SURF%8u\n%5d%5d%5d%6d\n%5d%5d%5d%5d%5d\n", unsigned(++s->surf_no),
                1, t->trimmed, nloops, 0, sf->ncp_u - 1, sf->ncp_v - 1, sf->deg_u, sf->deg_v, type);
  bool ok = put(s, buf) && put_value_list(s, sf->knots_u, sf->ncp_u + sf->deg_u + 1) &&
            put_value_list(s, sf->knots_v, sf->ncp_v + sf->deg_v + 1) &&
            (!rational || put_value_list(s, sf->weights, sf->ncp_u * sf->ncp_v));
  for (int k = 0; ok && k < sf->ncp_u * sf->ncp_v; ++k)
    ok = put_point(s, sf->ctrl_pts[3 * k], sf->ctrl_pts[3 * k + 1], sf->ctrl_pts[3 * k + 2]);
  if (ok) {
    std::snprintf(buf, sizeof buf, "%20.10E%20.10E\n%20.10E%20.10E\n", sf->u_min, sf->u_max,
                  sf->v_min, sf->v_max);
    ok = put(s, buf);
  }
  auto count = [](const ExchLoop* l) { return l ? std::max(l->count, 0) : 0; };
  auto pts = [](const ExchLoop* l) { return l ? l->pts : nullptr; };
  auto uv = [](const ExchLoop* l) { return l ? l->uv : nullptr; };
  // A loop without model points is written with zeros, so that the record
  // count stays the one announced.
  static const double zero3[3] = {0, 0, 0};
  auto model = [&](const ExchLoop* l) {
    return pts(l) ? put_line_record(s, pts(l), nullptr, count(l))
                  : put_line_record(s, zero3, nullptr, 1);
  };
  auto param = [&](const ExchLoop* l) {
    return count(l) > 0 ? put_line_record(s, nullptr, uv(l), count(l))
                        : put_line_record(s, zero3, nullptr, 1);
  };
  if (ok) ok = model(outer);
  for (int i = 0; ok && i < n_inner; ++i) ok = model(t->inner[i]);
  if (ok && outer->uv) ok = param(outer);
  for (int i = 0; ok && i < n_inner; ++i) ok = param(t->inner[i]);
  return ok;
}

}  // namespace

LinStream* open_lin_stream(const char* path, int mode) {
  if ((mode != 0 && mode != 1) || !path) return nullptr;
  auto* s = static_cast<LinStream*>(std::calloc(1, sizeof(LinStream)));
  if (!s) return nullptr;
  s->mode = mode;
  s->rec_kind = LIN_NONE;
  s->file = std::fopen(path, mode == 0 ? "rb" : "wb");
  if (!s->file) {
    std::free(s);
    return nullptr;
  }
  // Large files are read and written in large blocks.
  if (mode == 0) {
    s->rbuf = static_cast<char*>(std::malloc(kReadBlock));
    if (!s->rbuf) {
      close_lin_stream(s);
      return nullptr;
    }
  } else {
    std::setvbuf(s->file, nullptr, _IOFBF, kReadBlock);
  }
  if (mode == 1) {
    s->format = 2;
    if (!put(s, "KRYD DATA (LARGE FORMAT)\n")) {
      close_lin_stream(s);
      return nullptr;
    }
    return s;
  }
  if (!next_record(s)) {
    close_lin_stream(s);
    return nullptr;
  }
  const char* b = s->line_buf;
  if (std::strncmp(b, "KRYD DATA", 9) == 0 || std::strncmp(b, "ZUQ DATA", 8) == 0) {
    s->format = (std::strlen(b) >= 16 && std::strncmp(b + 11, "LARGE", 5) == 0) ? 2 : 1;
  } else {
    s->format = 0;
    s->pushed_back = 1;
  }
  return s;
}

int close_lin_stream(LinStream* s) {
  if (!s) return 0;
  int rc = 0;
  if (s->file) {
    if (s->mode == 1 && std::ferror(s->file)) rc = -1;
    if (std::fclose(s->file) != 0) rc = -1;
  }
  std::free(s->rbuf);
  std::free(s);
  return rc;
}

int read_lin_item(LinStream* s, void** out) {
  if (out) *out = nullptr;
  if (!s || s->mode != 0 || !s->file) return -1;
  if (!out) return 0;
  do {
    if (!next_record(s)) return -1;
  } while (s->rec_kind == LIN_DATA);

  switch (s->rec_kind) {
    case LIN_PART: {
      auto* name = static_cast<char*>(std::calloc(9, 1));
      if (!name) return 0;
      const int len = int(std::strlen(s->line_buf));
      if (len > 5) std::memcpy(name, s->line_buf + 5, std::size_t(std::min(8, len - 5)));
      *out = name;
      return LIN_ITEM_PART;
    }
    case LIN_LINE: {
      // One buffer serves every line of a read.
      thread_local std::vector<double> pts;
      pts.clear();
      read_points(s, pts);
      if (pts.empty()) {
        s->failed_kind = LIN_LINE;
        return 0;
      }
      ExchPointList* l = create_exch_pts(int(pts.size() / 3));
      if (!l || !l->pts) {
        free_exch_pts(l);
        return 0;
      }
      std::memcpy(l->pts, pts.data(), sizeof(double) * pts.size());
      *out = l;
      return LIN_ITEM_LINE;
    }
    default: {
      ExchTrimSurface* t = read_surface(s);
      if (!t) {
        s->failed_kind = LIN_SURF;
        return 0;
      }
      *out = t;
      return LIN_ITEM_SURF;
    }
  }
}

int write_lin_item(LinStream* s, const void* item, int type) {
  if (!s || s->mode != 1 || !s->file || !item) return 0;
  bool ok = false;
  switch (type) {
    case LIN_ITEM_PART: {
      std::string text = "PART ";
      text += static_cast<const char*>(item);
      text += '\n';
      ok = put(s, text.c_str());
      break;
    }
    case LIN_ITEM_LINE: {
      const auto* l = static_cast<const ExchPointList*>(item);
      ok = put_line_record(s, l->pts ? l->pts : nullptr, nullptr, l->pts ? std::max(l->count, 0) : 0);
      break;
    }
    case LIN_ITEM_SURF:
      ok = write_surface(s, static_cast<const ExchTrimSurface*>(item));
      break;
    default:
      return 0;
  }
  // A write error (full disk) is not success.
  return ok && !std::ferror(s->file) ? 1 : 0;
}

ExchPointList* create_exch_pts(int n) {
  auto* l = static_cast<ExchPointList*>(std::calloc(1, sizeof(ExchPointList)));
  if (!l) return nullptr;
  if (n > 0) {
    l->pts = static_cast<double*>(std::calloc(3 * std::size_t(n), sizeof(double)));
    if (!l->pts) {
      std::free(l);
      return nullptr;
    }
    l->count = n;
  }
  return l;
}

void free_exch_pts(ExchPointList* list) {
  if (!list) return;
  std::free(list->pts);
  std::free(list);
}

ExchLoop* create_exch_loop(int n, int with_uv) {
  auto* l = static_cast<ExchLoop*>(std::calloc(1, sizeof(ExchLoop)));
  if (!l) return nullptr;
  if (n > 0) {
    l->pts = static_cast<double*>(std::calloc(3 * std::size_t(n), sizeof(double)));
    if (with_uv) l->uv = static_cast<double*>(std::calloc(2 * std::size_t(n), sizeof(double)));
    if (!l->pts || (with_uv && !l->uv)) {
      free_exch_loop(l);
      return nullptr;
    }
    l->count = n;
  }
  return l;
}

void free_exch_loop(ExchLoop* loop) {
  if (!loop) return;
  std::free(loop->pts);
  std::free(loop->uv);
  std::free(loop);
}

ExchSurface* create_exch_surface(int deg_u, int deg_v, int ncp_u, int ncp_v, int rational) {
  auto* s = static_cast<ExchSurface*>(std::calloc(1, sizeof(ExchSurface)));
  if (!s) return nullptr;
  s->deg_u = deg_u;
  s->deg_v = deg_v;
  s->ncp_u = ncp_u;
  s->ncp_v = ncp_v;
  s->u_max = s->v_max = 1;
  if (rational) s->flags = EXCH_RATIONAL;
  if (deg_u < 0 || deg_v < 0 || ncp_u < 1 || ncp_v < 1) return s;
  const std::size_t np = std::size_t(ncp_u) * std::size_t(ncp_v);
  if (np > std::size_t(INT_MAX) / 3 || std::size_t(ncp_u) + std::size_t(deg_u) + 1 > INT_MAX ||
      std::size_t(ncp_v) + std::size_t(deg_v) + 1 > INT_MAX) {
    std::free(s);
    return nullptr;
  }
  s->knots_u = static_cast<double*>(std::calloc(std::size_t(ncp_u) + deg_u + 1, sizeof(double)));
  s->knots_v = static_cast<double*>(std::calloc(std::size_t(ncp_v) + deg_v + 1, sizeof(double)));
  s->ctrl_pts = static_cast<double*>(std::calloc(3 * np, sizeof(double)));
  if (rational) s->weights = static_cast<double*>(std::calloc(np, sizeof(double)));
  if (!s->knots_u || !s->knots_v || !s->ctrl_pts || (rational && !s->weights)) {
    free_exch_surface(s);
    return nullptr;
  }
  return s;
}

int check_exch_surface(const ExchSurface* s) {
  return s && s->deg_u >= 0 && s->deg_v >= 0 && s->ncp_u > 0 && s->ncp_v > 0 && s->knots_u &&
                 s->knots_v && s->ctrl_pts
             ? 1
             : 0;
}

void free_exch_surface(ExchSurface* s) {
  if (!s) return;
  std::free(s->knots_u);
  std::free(s->knots_v);
  std::free(s->ctrl_pts);
  std::free(s->weights);
  std::free(s);
}

ExchTrimSurface* create_exch_trim_surface() {
  return static_cast<ExchTrimSurface*>(std::calloc(1, sizeof(ExchTrimSurface)));
}

void free_exch_trim_surface(ExchTrimSurface* t) {
  if (!t) return;
  free_exch_surface(t->surf);
  free_exch_loop(t->outer);
  if (t->inner)
    for (int i = 0; i < t->n_inner; ++i) free_exch_loop(t->inner[i]);
  std::free(t->inner);
  std::free(t);
}
