// Stand-in for the load-curve tool: it chooses nothing, value stays.
#include "analysis/load_curve_tool.h"

void load_curve_tool(int&, const int&) {}
