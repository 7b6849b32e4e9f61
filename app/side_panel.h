// The side panel of the main window: icon bars, busy lamp, message browser
// and the display toggles.
#pragma once

void build_main_toolbars();
void free_side_panel_widgets();
