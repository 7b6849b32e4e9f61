#include "translate/int_lists.h"

#include <cstdlib>

// The lists are 1-based: entry i sits at list[i - 1].

int IFINDABS(const int* list, const int& value, const int& count) {
  for (int i = 1; i <= count; ++i)
    if (std::abs(list[i - 1]) == value) return i;
  return -1;
}

void ADDUNIQUE(const int& value, int* list, int& count, int& flag) {
  if (count < 1) {
    list[0] = value;
    count = 1;
    flag = 1;
    return;
  }
  for (int i = 1; i <= count; ++i)
    if (list[i - 1] == value) {
      flag = -i;
      return;
    }
  list[count] = value;
  ++count;
  flag = 1;
}

int IBSRCHABS(const int* list, const int& value, const int& count) {
  if (count < 1) return -1;
  if (std::abs(list[0]) == value) return 1;
  if (std::abs(list[count - 1]) == value) return count;
  int low = 1, high = count;
  for (;;) {
    const int middle = (low + high) / 2;
    const int at = std::abs(list[middle - 1]);
    if (at == value) return middle;
    if (low == middle) return -1;
    if (value < at)
      high = middle;
    else
      low = middle;
  }
}
