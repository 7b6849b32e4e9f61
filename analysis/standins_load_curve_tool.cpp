// Stand-in for the load-curve tool: it chooses nothing (the value stays)
// and says so.
#include "analysis/load_curve_tool.h"

#include "base/command_standins.h"

void load_curve_tool(int&, const int&) { standin_command("load_curve_tool"); }
