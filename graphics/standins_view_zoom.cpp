// The window zoom of the model display (zoom to a window or a line picked
// on the screen) is not built yet.
#include "graphics/standins_view_zoom.h"

#include "base/command_standins.h"

void ZOOMPICKWIN() { standin_command("WINDOW ZOOM"); }
