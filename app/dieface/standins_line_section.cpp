// Stand-ins for line section editing until it is built.
#include "app/dieface/line_section.h"

#include "base/command_standins.h"

void edit_line_section_in_dialog(Fl_Widget*, void*) { standin_command("EDIT LINE"); }
void reset_line_section_state() {}
