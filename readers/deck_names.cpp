#include "readers/deck_names.h"

#include <cstdio>

void PUTNAMENUM(char* name, const int& number) {
  if (number < 0 || number > 999999) return;
  char digits[8];
  const int n = std::snprintf(digits, sizeof digits, "%d", number);
  // The digits replace the name's trailing digits, keeping at least as
  // many as the name had.
  int lead = 8;
  while (lead > 0 && name[lead - 1] >= '0' && name[lead - 1] <= '9') --lead;
  const int width = 8 - lead > n ? 8 - lead : n;
  for (int k = 0; k < width; ++k) name[8 - 1 - k] = k < n ? digits[n - 1 - k] : '0';
}
