// The load-case table stays empty until the load cases are built.
#include "edit/case_table.h"

int NLCASE = 0;
int LCASECOL[3][LCASE_MAX];
