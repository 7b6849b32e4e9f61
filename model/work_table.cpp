#include "model/work_table.h"

int PWORK[PWORK_SLOTS];
