#include "mesh/paving/paving_data.h"

int IELWK[ELEMREC_WORDS + 2];
