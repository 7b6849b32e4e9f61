// Stand-ins: no draw beads exist yet, so the chooser offers nothing and the
// default force is the one stored.
#include "analysis/section_table_extras.h"

#include <cstring>

[[gnu::weak]] int TABLEEXTRA = 0;
[[gnu::weak]] int FULLLOCK = 0;
[[gnu::weak]] float FULLLOCKFORCE = 0.0f;
[[gnu::weak]] float LOCKFORCEDEFAULT = 0.0f;

[[gnu::weak]] void choose_bead_entry(int& result, int* list) {
  if (list) std::memset(list, 0, 300 * sizeof(int));
  result = 0;
}

[[gnu::weak]] float default_lock_force() { return LOCKFORCEDEFAULT; }
