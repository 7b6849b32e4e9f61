// Stand-ins for the coordinate-system commands of the line and surface
// kernel until they are built.
#include "base/command_standins.h"
#include "geometry/lcs_commands.h"

int LCSGLOBAL = 0;

void COSYSCMD() { standin_command("COSYSCMD"); }
void set_lcs_display(const int&) { standin_command("set_lcs_display"); }
void nearest_lcs_on_screen(const float&, const float&, int& number) {
  standin_command("nearest_lcs_on_screen");
  number = 0;
}
