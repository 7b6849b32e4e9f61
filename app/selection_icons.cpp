#include "app/selection_icons.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int N = 32;

struct Canvas {
  char px[N][N];
  Canvas() {
    for (auto& row : px)
      for (char& c : row) c = ' ';
  }
  void dot(double x, double y, char c) {
    const int i = int(std::lround(x)), j = int(std::lround(y));
    if (i >= 0 && i < N && j >= 0 && j < N) px[j][i] = c;
  }
  void line(double x0, double y0, double x1, double y1, char c) {
    const int n = int(std::fmax(std::fabs(x1 - x0), std::fabs(y1 - y0)) * 2) + 1;
    for (int k = 0; k <= n; ++k) {
      const double t = double(k) / n;
      dot(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, c);
    }
  }
  void poly(const std::vector<double>& xy, char c, bool closed) {
    const std::size_t n = xy.size() / 2;
    for (std::size_t k = 0; k + 1 < n; ++k) line(xy[2 * k], xy[2 * k + 1], xy[2 * k + 2], xy[2 * k + 3], c);
    if (closed && n > 2) line(xy[2 * n - 2], xy[2 * n - 1], xy[0], xy[1], c);
  }
  void dashed_rect(int x0, int y0, int x1, int y1, char c) {
    for (int x = x0; x <= x1; ++x)
      if ((x / 2) % 2 == 0) dot(x, y0, c), dot(x, y1, c);
    for (int y = y0; y <= y1; ++y)
      if ((y / 2) % 2 == 0) dot(x0, y, c), dot(x1, y, c);
  }
  void circle(double cx, double cy, double r, char c) {
    for (int k = 0; k < 90; ++k) {
      const double a = k * 2 * M_PI / 90;
      dot(cx + r * std::cos(a), cy + r * std::sin(a), c);
    }
  }
  void fill_rect(int x0, int y0, int x1, int y1, char c) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) dot(x, y, c);
  }
  // A coordinate-system triad with its origin at (x, y), arms of length n.
  void triad(double x, double y, double n, char c) {
    line(x, y, x + n, y, c);
    line(x, y, x, y - n, c);
    line(x, y, x - n * 0.6, y + n * 0.6, c);
  }
  void arrow(double x, double y) {  // the pick cursor, tip at (x, y)
    poly({x, y, x, y + 12, x + 3, y + 9, x + 6, y + 14, x + 8, y + 13, x + 5, y + 8, x + 9, y + 8},
         'k', true);
  }
};

Canvas draw(SelectionIcon icon) {
  Canvas c;
  switch (icon) {
    case SICON_PICK_ELEMENT:
      c.poly({4, 6, 20, 4, 22, 18, 6, 20}, 'b', true);
      c.fill_rect(10, 10, 15, 14, 'c');
      c.arrow(16, 14);
      break;
    case SICON_PICK_SURFACE:
      c.poly({3, 8, 12, 4, 24, 6, 27, 16, 20, 24, 6, 20}, 'g', true);
      c.line(7, 12, 24, 10, 'g');
      c.line(6, 16, 24, 16, 'g');
      c.arrow(16, 14);
      break;
    case SICON_WINDOW:
      c.dashed_rect(4, 5, 27, 26, 'r');
      c.poly({9, 10, 15, 9, 16, 15, 10, 16}, 'b', true);
      c.poly({16, 15, 22, 14, 23, 20, 17, 21}, 'b', true);
      break;
    case SICON_FREE_REGION:
      c.poly({6, 14, 9, 6, 17, 4, 25, 8, 27, 17, 22, 25, 13, 27, 7, 22}, 'r', true);
      c.poly({12, 12, 18, 11, 19, 17, 13, 18}, 'b', true);
      break;
    case SICON_SPREAD:
      c.poly({4, 10, 14, 8, 15, 18, 5, 20}, 'b', true);
      c.poly({14, 8, 24, 5, 26, 15, 15, 18}, 'b', true);
      c.poly({5, 20, 15, 18, 16, 28, 6, 29}, 'b', true);
      c.line(9, 14, 20, 12, 'r');
      c.line(9, 14, 11, 24, 'r');
      break;
    case SICON_POLYGON:
      c.poly({5, 8, 18, 4, 27, 13, 20, 27, 8, 22}, 'r', true);
      c.fill_rect(4, 7, 6, 9, 'k');
      c.fill_rect(17, 3, 19, 5, 'k');
      c.fill_rect(26, 12, 28, 14, 'k');
      c.fill_rect(19, 26, 21, 28, 'k');
      c.fill_rect(7, 21, 9, 23, 'k');
      break;
    case SICON_CIRCLE:
      c.circle(16, 16, 11, 'r');
      c.line(16, 16, 27, 16, 'k');
      c.fill_rect(15, 15, 17, 17, 'k');
      break;
    case SICON_PICK_LINE:
      c.poly({3, 22, 10, 12, 18, 15, 28, 5}, 'b', false);
      c.arrow(14, 15);
      break;
    case SICON_CHAIN:
      c.poly({3, 24, 9, 14, 16, 12}, 'b', false);
      c.poly({16, 12, 22, 14, 28, 6}, 'G', false);
      c.fill_rect(15, 11, 17, 13, 'k');
      break;
    case SICON_PICK_NODE:
      c.poly({6, 6, 16, 6, 16, 16, 6, 16}, 'g', true);
      c.fill_rect(14, 14, 18, 18, 'r');
      c.arrow(17, 17);
      break;
    case SICON_NEAR_LINE:
      c.line(3, 26, 28, 5, 'b');
      for (double t : {0.2, 0.45, 0.7}) {
        const double x = 3 + 25 * t, y = 26 - 21 * t;
        c.fill_rect(int(x) + 2, int(y) + 2, int(x) + 3, int(y) + 3, 'r');
        c.fill_rect(int(x) - 3, int(y) - 3, int(x) - 2, int(y) - 2, 'r');
      }
      break;
    case SICON_NEAR_PLANE:
      c.poly({3, 20, 12, 12, 29, 12, 20, 20}, 'b', true);
      for (int x : {8, 14, 20}) c.fill_rect(x, 15, x + 1, 16, 'r');
      c.line(16, 4, 16, 12, 'k');
      break;
    case SICON_SURFACE_LINE:
      c.poly({4, 8, 14, 4, 26, 8, 26, 22, 14, 26, 4, 22}, 'b', true);
      c.poly({8, 11, 14, 8, 22, 11, 22, 19, 14, 22, 8, 19}, 'g', true);
      break;
    case SICON_LINE_END:
      c.poly({3, 26, 12, 14, 26, 8}, 'b', false);
      c.fill_rect(24, 6, 28, 10, 'r');
      c.fill_rect(1, 24, 5, 28, 'r');
      break;
    case SICON_LINE_MID:
      c.poly({3, 24, 28, 8}, 'b', false);
      c.fill_rect(14, 14, 17, 17, 'r');
      c.line(15, 4, 15, 11, 'k');
      c.line(15, 20, 15, 27, 'k');
      break;
    case SICON_LINE_CROSS:
      c.line(3, 26, 28, 5, 'b');
      c.line(3, 6, 28, 25, 'G');
      c.fill_rect(14, 14, 17, 17, 'r');
      break;
    case SICON_LCS_CREATE:
      c.triad(12, 20, 12, 'b');
      c.line(22, 6, 28, 6, 'G');
      c.line(25, 3, 25, 9, 'G');
      break;
    case SICON_LCS_DELETE:
      c.triad(12, 20, 12, 'b');
      c.line(18, 4, 28, 14, 'r');
      c.line(28, 4, 18, 14, 'r');
      break;
    case SICON_LCS_COPY:
      c.triad(9, 22, 8, 'g');
      c.triad(20, 14, 8, 'b');
      break;
    case SICON_LCS_MODIFY:
      c.triad(12, 20, 12, 'b');
      c.line(18, 28, 28, 18, 'r');
      c.line(19, 28, 29, 18, 'r');
      break;
    case SICON_LCS_ACTIVE:
      c.triad(12, 20, 12, 'G');
      c.fill_rect(10, 18, 14, 22, 'r');
      break;
    case SICON_LCS_IDENTIFY:
      c.triad(10, 18, 9, 'b');
      c.arrow(17, 17);
      break;
    case SICON_LCS_TRANSFORM:
      c.triad(8, 24, 6, 'b');
      c.triad(22, 12, 6, 'G');
      c.line(12, 20, 18, 14, 'r');
      break;
    default:
      break;
  }
  return c;
}

struct Xpm {
  std::vector<std::string> lines;
  std::vector<const char*> ptrs;
};

Xpm make_xpm(const Canvas& c, bool inactive) {
  Xpm x;
  const char* colours[][2] = {{"k", "#000000"}, {"b", "#1F4FC8"}, {"c", "#8FB4FF"},
                              {"r", "#D02020"}, {"g", "#606060"}, {"G", "#1E9A2E"}};
  x.lines.push_back("32 32 7 1");
  x.lines.push_back("  c None");
  for (auto& col : colours)
    x.lines.push_back(std::string(col[0]) + " c " + (inactive ? "#A0A0A0" : col[1]));
  for (const auto& row : c.px) x.lines.emplace_back(row, N);
  return x;
}

}  // namespace

const char* const* selection_icon(SelectionIcon icon, bool inactive) {
  static Xpm normal[SICON_COUNT], grey[SICON_COUNT];
  if (icon < 0 || icon >= SICON_COUNT) return nullptr;
  Xpm& x = inactive ? grey[icon] : normal[icon];
  if (x.ptrs.empty()) {
    x = make_xpm(draw(icon), inactive);
    for (const auto& l : x.lines) x.ptrs.push_back(l.c_str());
  }
  return x.ptrs.data();
}
