#include "base/param_table_block.h"

#include "base/questions.h"

ParamTableBlock TABLEBLOCK;
int BEADTABLEMODE = 0;

void edit_table_f(int& columns, const int& rows, int& result) { QUESTIONSVC.edit_param_table(columns, rows, result); }
