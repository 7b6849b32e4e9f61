// The tool table's curve columns (a new model has its four tools: blank,
// punch, die and binder).
#include "analysis/tool_setup.h"

int NTOOL = 4;
int TOOLCURVE[TOOLCURVE_COLS][TOOL_CAP] = {};
int TOOLCODE[TOOL_CAP] = {1, 2, 3, 4};
char TOOLNAME[TOOL_CAP][10] = {{'B', 'L', 'A', 'N', 'K', ' ', ' ', ' ', ' ', ' '},
                                {'P', 'U', 'N', 'C', 'H', ' ', ' ', ' ', ' ', ' '},
                                {'D', 'I', 'E', ' ', ' ', ' ', ' ', ' ', ' ', ' '},
                                {'B', 'I', 'N', 'D', 'E', 'R', ' ', ' ', ' ', ' '}};
