#include "blank/one_step_lines.h"

#include <algorithm>

int ONESTEPLINES[4] = {0, 0, 0, 0};

void get_line_quad(int* record) { std::copy(ONESTEPLINES, ONESTEPLINES + 4, record); }
