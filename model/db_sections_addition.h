// The tagged addition section, the parts-aux section and the legacy section
// of the database file (section routines in model/db_sections.h), and the
// dynain group block.
#pragma once

#include "model/db_format.h"

// The dynain group block: M and a word; when M > 0 the row of 20 words,
// the 20 member counts and each group's two lists (from the unit LUNBIT).
int write_bit_groups(DbFile& f);
int read_bit_groups(DbFile& f);
// Bytes of the block as write_bit_groups writes it.
long long bit_groups_size();
