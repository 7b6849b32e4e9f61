#include "model/kernel_text.h"

#include <cstring>

char SCRMENUNAMES[11][10];
int SCRMENULOOP;

void INITMENUNAMES() {
  static const char* const names[6] = {"MAIN", "ELEMEN", "FMGR", "GEOM", "MESH", "NODES"};
  for (int i = 1; i <= 10; ++i) {
    std::memset(SCRMENUNAMES[i], ' ', 10);
    if (i <= 6) std::memcpy(SCRMENUNAMES[i], names[i - 1], std::strlen(names[i - 1]));
  }
  SCRMENULOOP = 0;
}

void WORDLEN(const char* text, const int& n, int& result) {
  if (n < 1) {
    result = n;
    return;
  }
  for (int p = 0; p < n; ++p) {
    if (text[p] != 0) continue;
    int last = 0;  // last non-blank before the NUL
    for (int q = 0; q < p; ++q)
      if (text[q] != ' ') last = q + 1;
    result = last;
    return;
  }
  for (int p = 0; p < n; ++p)
    if (text[p] == ' ') {
      result = p;
      return;
    }
  result = n;
}

void BLANKSTR(char* text, const int& n) {
  if (n < 1) return;
  std::memset(text, ' ', static_cast<std::size_t>(n));
}
