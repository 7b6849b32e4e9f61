// Stand-in for the output-states tool of the curves and utilities until it
// is built: the tool asks for the states written to the plot file and
// leaves its answer in STATESANSWER (a negative answer is a state count).
#pragma once

extern float STATESANSWER;
void states_tool();
