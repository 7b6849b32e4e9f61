#include "base/param_table_block.h"

ParamTableBlock TABLEBLOCK;
