#include "blank/pair_order.h"

void PAIRGREATER(const float& a1, const float& b1, const float& a2, const float& b2, int& result) {
  if (b1 > b2 || (b1 == b2 && a1 > a2))
    result = 1;
  else if (b1 < b2 || a1 < a2)
    result = 0;
}
