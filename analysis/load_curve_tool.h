// Stand-in for the load-curve tool of the curves and utilities until it is
// built: opens the tool on the curve number in value (mode 0 or 1) and
// leaves the chosen curve number in value.
#pragma once

void load_curve_tool(int& value, const int& mode);
