// Stand-ins: the draw-bead settings before the draw-bead list is built;
// the estimate is the one stored.
#include "analysis/section_table_extras.h"

int FULLLOCK = 1;
float FULLLOCKFORCE = 0.0f;
float LOCKFORCEDEFAULT = 0.0f;

float default_lock_force() { return LOCKFORCEDEFAULT; }
