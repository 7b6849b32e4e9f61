// Escape closes the help viewer and gives the keyboard back to the view;
// the update reminder at start-up offers nothing until the update check
// exists.
#include "app/help.h"

#include "app/graphics_view.h"

void close_help() { focus_view(); }
void auto_check_update() {}
