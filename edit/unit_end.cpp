#include "edit/unit_end.h"

#include <cstdio>

#include "model/kernel_units.h"

void skip_to_end(const int& unit) {
  FILE* f = unit_stream(unit);
  if (!f) return;
  char line[81];
  while (std::fgets(line, sizeof line, f)) {
  }
  // The end reached by reading; a write needs the stream positioned anew.
  std::clearerr(f);
  std::fseek(f, 0, SEEK_END);
}
