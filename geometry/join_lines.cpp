#include "geometry/join_lines.h"

#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "edit/edit_kernel_hooks.h"
#include "edit/kernel_messages.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "model/part_line_selection.h"
#include "model/store.h"

JoinRecord JOINREC[5];

namespace {

constexpr int MSG_COMBINE_PROMPT = 100695;
constexpr int MSG_LINE_TABLE_FULL = 102046;
constexpr int MSG_LINE_POINTS_FULL = 101985;
constexpr int MSG_JOINED_TOO_LONG = 102049;
constexpr int MSG_RESPACED = 102050;
constexpr int JOIN_MAX_POINTS = 501;
constexpr int RESAMPLE_POINTS = 500;

float dist(const float* a, const float* b) {
  const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

int first_point(int line) { return line == 1 ? 1 : LINEPK[line - 1] / 1000 + 1; }
int last_point(int line) { return LINEPK[line] / 1000; }

}  // namespace

void RESAMPLELINE(const int& i1, int& i2, const int& n) {
  if (n < 2 || i2 <= i1) return;
  // The new points are built in a scratch array of their own, not behind
  // the line in the table, where there may be no room.
  std::vector<std::array<float, 3>> out(static_cast<std::size_t>(n));
  for (int c = 0; c < 3; ++c) out[0][c] = LINEXYZ[i1][c];
  float len = 0.0f;
  for (int i = i1 + 1; i <= i2; ++i) len += dist(LINEXYZ[i - 1], LINEXYZ[i]);
  const float step = len / float(n - 1);
  int placed = 1;
  float walked = 0.0f;
  for (int i = i1 + 1; i <= i2 && placed < n; ++i) {
    const float* a = LINEXYZ[i - 1];
    const float* b = LINEXYZ[i];
    const float s = dist(a, b);
    const float end = walked + s;
    while (placed < n) {
      const float target = float(placed) * step;
      if (target > end) break;
      if (target == end) {
        for (int c = 0; c < 3; ++c) out[std::size_t(placed)][c] = b[c];
      } else {
        const float t = s > 0.0f ? (target - walked) / s : 1.0f;
        for (int c = 0; c < 3; ++c) out[std::size_t(placed)][c] = a[c] + t * (b[c] - a[c]);
      }
      ++placed;
    }
    walked = end;
  }
  for (int c = 0; c < 3; ++c) out[std::size_t(n - 1)][c] = LINEXYZ[i2][c];
  for (int k = 0; k < n; ++k)
    for (int c = 0; c < 3; ++c) LINEXYZ[i1 + k][c] = out[std::size_t(k)][c];
  i2 = i1 + n - 1;
}

void JOINLINES(int&, int&, int& slot) {
  const int nlpt0 = NLPT;
  int status = 0;
  if (NLINE >= LINECAP) {
    EXTLINE(1, status);
    kernel_bell();
    kernel_msg(MSG_LINE_TABLE_FULL);
    slot = -1;
    return;
  }
  kernel_msg(MSG_COMBINE_PROMPT);
  std::vector<int> list(std::size_t(NLINE) + 1, 0);
  int count = 0;
  IDRAW = 1;
  SELLINES(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, count, list.data());
  IDRAW = -1;
  if (count <= 0) {
    slot = -1;
    return;
  }
  const int s = slot >= 1 && slot <= 4 ? slot : 0;
  JoinRecord rec;
  int running = 0, a0 = 0, a1 = 0, part = 0;
  auto append = [&](int from, int to) {
    const int stepd = to >= from ? 1 : -1;
    const float* last = LINEXYZ[NLPT];
    const float* p = LINEXYZ[from];
    const float gap = std::fabs(p[0] - last[0]) + std::fabs(p[1] - last[1]) + std::fabs(p[2] - last[2]);
    int i = from;
    if (gap < 0.1f) i += stepd;
    for (;; i += stepd) {
      if ((stepd > 0 && i > to) || (stepd < 0 && i < to)) break;
      ++NLPT;
      for (int c = 0; c < 3; ++c) LINEXYZ[NLPT][c] = LINEXYZ[i][c];
    }
  };
  for (int k = 0; k < count; ++k) {
    const int line = list[std::size_t(k)];
    if (line < 1 || line > NLINE) continue;
    const int f = first_point(line), l = last_point(line);
    running += l - f + 1;
    if (nlpt0 + running >= LPTCAP) {
      EXTLINEPT(running, status);
      kernel_bell();
      kernel_msg(MSG_LINE_POINTS_FULL);
      NLPT = nlpt0;
      slot = -1;
      return;
    }
    if (part == 0) {
      part = LINEPK[line] % 1000;
      for (int i = f; i <= l; ++i) {
        ++NLPT;
        for (int c = 0; c < 3; ++c) LINEXYZ[NLPT][c] = LINEXYZ[i][c];
      }
      a0 = f;
      a1 = l;
      draw_marker(LINEXYZ[f]);
      draw_marker(LINEXYZ[l]);
    } else {
      const bool second = k == 1;
      const int pairs[4][2] = {{a1, f}, {a1, l}, {a0, f}, {a0, l}};
      int best = 0;
      float bd = dist(LINEXYZ[pairs[0][0]], LINEXYZ[pairs[0][1]]);
      for (int q = 1; q < (second ? 4 : 2); ++q) {
        const float d = dist(LINEXYZ[pairs[q][0]], LINEXYZ[pairs[q][1]]);
        if (d < bd) bd = d, best = q;
      }
      if (best >= 2) {
        // The chain is the first line alone: turn it round.
        const int c0 = nlpt0 + 1, c1 = NLPT;
        for (int i = 0; i < (c1 - c0 + 1) / 2; ++i)
          for (int c = 0; c < 3; ++c) std::swap(LINEXYZ[c0 + i][c], LINEXYZ[c1 - i][c]);
        std::swap(a0, a1);
      }
      if (best == 0 || best == 2) {
        append(f, l);
        a1 = l;
      } else {
        append(l, f);
        a1 = f;
      }
      draw_marker(LINEXYZ[NLPT]);
    }
    if (s && k >= 1 && k - 1 < 64) rec.totals[k - 1] = running - (l - f + 1);
  }
  if (NLPT <= nlpt0) {
    slot = -1;
    return;
  }
  const int first = nlpt0 + 1;
  int last = NLPT;
  if (last - first + 1 > JOIN_MAX_POINTS) {
    kernel_msg(MSG_JOINED_TOO_LONG);
    kernel_msg(MSG_RESPACED);
    RESAMPLELINE(first, last, RESAMPLE_POINTS);
    NLPT = last;
  }
  ++NLINE;
  LINEID[NLINE] = ++MAXLID;
  LINEPK[NLINE] = last * 1000 + part;
  if (s) {
    rec.junctions = count - 1;
    rec.first = first;
    rec.last = last;
    JOINREC[s] = rec;
  }
  redraw_graphics();
}
