// Stand-ins for services of other subsystems that the graphics layer calls
// before their owners build them; each is deleted when its owner is built.

#include "graphics/neighbours.h"

#include "base/command_standins.h"
#include "graphics/overlays.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "graphics/text_fonts.h"
#include "model/db_tables.h"

int ISHADE[2] = {0, 1};

// Contact interfaces from the interface table.
int INTFMODE = 0;
int interface_on(int k) { return k >= 1 && k <= INTF_MAX && INTFROW[0][k] == 1; }
int interface_colour(int) { return 15; }
const char* interface_name(int k) {
  static const char blank[9] = "        ";
  return k >= 1 && k <= INTF_MAX ? INTFNAME[k] : blank;
}
int current_interface() { return 0; }
