#include "analysis/line_loop.h"

#include <cmath>
#include <vector>

#include "model/store.h"

namespace {

constexpr float JOIN_TOL = 1e-4f;

int first_point(int l) { return l == 1 ? 1 : IDIV1000(LINEPK[l - 1]) + 1; }
int last_point(int l) { return IDIV1000(LINEPK[l]); }

float dist(int a, int b) {
  const float dx = LINEXYZ[a][0] - LINEXYZ[b][0];
  const float dy = LINEXYZ[a][1] - LINEXYZ[b][1];
  const float dz = LINEXYZ[a][2] - LINEXYZ[b][2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

bool valid_point(int i) { return i >= 1 && i <= NLPT; }

}  // namespace

void LINELOOPCLOSED(const int* list, const int& count, const float& tolerance,
                                  int& closed) {
  closed = 0;
  if (count <= 0 || !list) return;
  for (int i = 0; i < count; ++i) {
    const int l = list[i];
    if (l < 1 || l > NLINE) return;
    if (!valid_point(first_point(l)) || !valid_point(last_point(l))) return;
  }
  if (count == 1) {
    const int a = first_point(list[0]), b = last_point(list[0]);
    closed = b - a > 2 && dist(a, b) < tolerance ? 1 : 0;
    return;
  }
  for (int i = 0; i < count; ++i) {
    const int a = first_point(list[i]), b = last_point(list[i]);
    if (b - a + 1 < 3 || dist(a, b) < JOIN_TOL) return;
  }
  // Chain from the first line; its free ends are points `head` and `tail`.
  std::vector<char> used(static_cast<size_t>(count), 0);
  used[0] = 1;
  int head = first_point(list[0]), tail = last_point(list[0]);
  for (int joined = 1; joined < count; ++joined) {
    bool found = false;
    for (int i = 1; i < count && !found; ++i) {
      if (used[i]) continue;
      const int a = first_point(list[i]), b = last_point(list[i]);
      if (dist(a, tail) < JOIN_TOL) {
        tail = b;
      } else if (dist(b, tail) < JOIN_TOL) {
        tail = a;
      } else if (dist(b, head) < JOIN_TOL) {
        head = a;
      } else if (dist(a, head) < JOIN_TOL) {
        head = b;
      } else {
        continue;
      }
      used[i] = 1;
      found = true;
    }
    if (!found) return;
  }
  closed = dist(head, tail) < tolerance ? 1 : 0;
}
