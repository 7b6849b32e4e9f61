// Stand-ins: no draw beads exist yet, so the chooser offers nothing and the
// default force is the one stored.
#include "analysis/section_table_extras.h"

#include <cstring>

#include "base/command_standins.h"

int TABLEEXTRA = 0;
int FULLLOCK = 0;
float FULLLOCKFORCE = 0.0f;
float LOCKFORCEDEFAULT = 0.0f;

void choose_bead_entry(int& result, int* list) {
  standin_command("choose_bead_entry");
  if (list) std::memset(list, 0, 300 * sizeof(int));
  result = 0;
}

float default_lock_force() { return LOCKFORCEDEFAULT; }
