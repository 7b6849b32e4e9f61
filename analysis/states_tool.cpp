// Stand-in for the output-states tool: it asks nothing and answers 0.
#include "analysis/states_tool.h"

float STATESANSWER = 0.0f;

void states_tool() { STATESANSWER = 0.0f; }
