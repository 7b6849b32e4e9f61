#include "app/preprocess/mesh_commands.h"

#include <cstring>

#include "app/command_table.h"
#include "app/preprocess/icon_page.h"
#include "base/defaults.h"
#include "mesh/surf_mesh_cmd.h"
#include "mesh/surf_mesh_switches.h"

namespace {

// Undo mask: lines, parts, surfaces and elements.
constexpr int MASK_SURF_ELEMS = 0x40D;

}  // namespace

void SURFMESHCMD() {
  char text[DEFAULT_VALUE_SIZE] = "";
  int state = -1;
  get_default_str("mesh type", 9, state, text);
  text[DEFAULT_VALUE_SIZE - 1] = 0;
  MESHDLGKIND = 1;
  if (state >= 0 && std::strncmp(text, "part", 4) == 0) MESHDLGKIND = 2;
  if (state >= 0 && std::strncmp(text, "triangle", 8) == 0) MESHDLGKIND = 3;
  const int help = HELPCTX;
  run_page_command(help, MASK_SURF_ELEMS, "ELEMENT:SURFACE MESH", SURFMESHDRV, help);
}
