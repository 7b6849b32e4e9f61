// Stand-in for the output-states tool: it asks nothing, answers 0 and says
// so.
#include "analysis/states_tool.h"

#include "base/command_standins.h"

float STATESANSWER = 0.0f;

void states_tool() {
  standin_command("states_tool");
  STATESANSWER = 0.0f;
}
