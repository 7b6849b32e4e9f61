#include "geometry/sort_box_frame.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <vector>

#include "blank/pair_order.h"

namespace {

// The heapsort of all five sorts over items 1..n: `greater(a, b)` compares
// items (a and b are item numbers, 0 the item taken out), `move(to, from)`
// copies an item (0 again the taken one).
template <typename Greater, typename Move>
void heapsort(int n, Greater greater, Move move) {
  if (n < 2) return;
  int l = n / 2 + 1, ir = n;
  for (;;) {
    if (l > 1) {
      --l;
      move(0, l);
    } else {
      move(0, ir);
      move(ir, 1);
      if (--ir == 1) {
        move(1, 0);
        return;
      }
    }
    int i = l, j = 2 * l;
    while (j <= ir) {
      if (j < ir && greater(j + 1, j)) ++j;
      if (greater(j, 0)) {
        move(i, j);
        i = j;
        j *= 2;
      } else {
        break;
      }
    }
    move(i, 0);
  }
}

// One key array with a number of companion word arrays of given widths.
struct Arrays {
  float taken_key = 0;
  int taken[3] = {0, 0, 0};
  float* keys;
  int* comp[2] = {nullptr, nullptr};
  int width[2] = {0, 0};
  void move(int to, int from) {
    float& kt = to ? keys[to - 1] : taken_key;
    kt = from ? keys[from - 1] : taken_key;
    int* tw = taken;
    for (int c = 0; c < 2; ++c) {
      const int w = width[c];
      if (!comp[c]) continue;
      int* dst = to ? comp[c] + std::size_t(to - 1) * w : tw;
      const int* src = from ? comp[c] + std::size_t(from - 1) * w : tw;
      std::memmove(dst, src, sizeof(int) * std::size_t(w));
      tw += w;
    }
  }
  float key(int i) const { return i ? keys[i - 1] : taken_key; }
};

void sort_keys(int n, float* keys, int* c1, int w1, int* c2, int w2) {
  Arrays a;
  a.keys = keys;
  a.comp[0] = c1, a.width[0] = w1;
  a.comp[1] = c2, a.width[1] = w2;
  heapsort(n, [&](int x, int y) { return a.key(x) > a.key(y); },
           [&](int to, int from) { a.move(to, from); });
}

}  // namespace

void HEAPSORTR1(const int& n, float* keys, int* companions) { sort_keys(n, keys, companions, 1, nullptr, 0); }

void HEAPSORTR2(const int& n, float* keys, int* pairs) { sort_keys(n, keys, pairs, 2, nullptr, 0); }

void HEAPSORTR3(const int& n, float* keys, int* pairs, int* ints) { sort_keys(n, keys, pairs, 2, ints, 1); }

void HEAPSORTI(const int& n, int* keys) {
  int taken = 0;
  auto at = [&](int i) -> int& { return i ? keys[i - 1] : taken; };
  heapsort(n, [&](int x, int y) { return at(x) > at(y); }, [&](int to, int from) { at(to) = at(from); });
}

void HEAPSORTP(const int& n, float* major, float* minor, int* companions) {
  float tmaj = 0, tmin = 0;
  int tc = 0;
  auto maj = [&](int i) -> float& { return i ? major[i - 1] : tmaj; };
  auto mnr = [&](int i) -> float& { return i ? minor[i - 1] : tmin; };
  auto cmp = [&](int i) -> int& { return i ? companions[i - 1] : tc; };
  // The comparison keeps its last answer for equal pairs.
  int result = 0;
  heapsort(
      n,
      [&](int x, int y) {
        PAIRGREATER(mnr(x), maj(x), mnr(y), maj(y), result);
        return result == 1;
      },
      [&](int to, int from) {
        maj(to) = maj(from);
        mnr(to) = mnr(from);
        cmp(to) = cmp(from);
      });
}

void BOXOFPTS(const float* points, const int& n, float* box) {
  for (int k = 0; k < 3; ++k) box[k] = 1.0e6f, box[k + 3] = -1.0e6f;
  for (int i = 0; i < n; ++i)
    for (int k = 0; k < 3; ++k) {
      box[k] = std::min(box[k], points[3 * i + k]);
      box[k + 3] = std::max(box[k + 3], points[3 * i + k]);
    }
}

int BOXOVERLAP(const float* a, const float* b) {
  for (int k = 0; k < 3; ++k)
    if (a[k] > b[k + 3] + 0.01f || a[k + 3] < b[k] - 0.01f) return 0;
  return 1;
}

void XFORMTOLOC(const float* e1, const float* e2, const float* e3, const float* o, const float* p,
                float* out) {
  const float d[3] = {p[0] - o[0], p[1] - o[1], p[2] - o[2]};
  const float* e[3] = {e1, e2, e3};
  float r[3];
  for (int k = 0; k < 3; ++k) r[k] = e[k][0] * d[0] + e[k][1] * d[1] + e[k][2] * d[2];
  std::copy(r, r + 3, out);
}

void XFORMTOGLOB(const float* e1, const float* e2, const float* e3, const float* o, const float* l,
                 float* out) {
  float r[3];
  for (int k = 0; k < 3; ++k) r[k] = o[k] + l[0] * e1[k] + l[1] * e2[k] + l[2] * e3[k];
  std::copy(r, r + 3, out);
}

void TOLSIGN(const float& a, const float& b, const float& tol, int& flag) {
  if (b - a > tol)
    flag = 1;
  else if (a - b > tol)
    flag = 3;
  else
    flag = 2;
}

void heap_sort_keys(const int& k, float* keys, float* second, int* third) {
  if (k < 2) return;
  std::vector<int> order(static_cast<size_t>(k));
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](int a, int b) { return keys[a] < keys[b]; });
  std::vector<float> a(static_cast<size_t>(k)), b(static_cast<size_t>(k));
  std::vector<int> c(static_cast<size_t>(k));
  for (int i = 0; i < k; ++i) {
    a[size_t(i)] = keys[order[size_t(i)]];
    b[size_t(i)] = second[order[size_t(i)]];
    c[size_t(i)] = third[order[size_t(i)]];
  }
  std::copy(a.begin(), a.end(), keys);
  std::copy(b.begin(), b.end(), second);
  std::copy(c.begin(), c.end(), third);
}
