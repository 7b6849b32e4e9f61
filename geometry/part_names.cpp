#include "geometry/part_names.h"

#include <cstring>

#include "model/store.h"

int part_name_exists(const char* name) {
  if (!name || !name[0]) return 0;
  char want[PARTNAME_LEN + 1] = {};
  std::strncpy(want, name, PARTNAME_LEN);
  for (int i = 1; i <= NPART; ++i) {
    char have[PARTNAME_LEN + 1] = {};
    std::memcpy(have, PARTNAME[i], PARTNAME_LEN);
    int n = PARTNAME_LEN;
    while (n > 0 && (have[n - 1] == ' ' || have[n - 1] == '\0')) have[--n] = '\0';
    if (std::strncmp(have, want, PARTNAME_LEN) == 0) return 1;
  }
  return 0;
}
