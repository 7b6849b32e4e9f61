// A heap sort over positions 0..n-1 through the caller's comparison and
// exchange, for the kernels' parallel arrays.
#pragma once

// less(a, b): position a sorts before position b; swap(a, b) exchanges
// them. Ascending, not stable.
template <class Less, class Swap>
void heap_sort(int n, Less less, Swap swap) {
  auto sift = [&](int root, int end) {
    for (;;) {
      int child = 2 * root + 1;
      if (child >= end) return;
      if (child + 1 < end && less(child, child + 1)) ++child;
      if (!less(root, child)) return;
      swap(root, child);
      root = child;
    }
  };
  for (int i = n / 2 - 1; i >= 0; --i) sift(i, n);
  for (int end = n - 1; end > 0; --end) {
    swap(0, end);
    sift(0, end);
  }
}
