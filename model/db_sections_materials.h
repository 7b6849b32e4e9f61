// Material, property, contact-interface and draw-bead line sections of the
// database file (the section routines are in model/db_sections.h). The
// property and bead-line sections are also used by the draw-bead deck block.
#pragma once

#include "model/db_format.h"

int write_prop_section(DbFile& f);
int read_prop_section(DbFile& f);
