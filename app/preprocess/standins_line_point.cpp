// Stand-ins for the commands of the LINE/POINT page not built yet.
#include "app/preprocess/standins_line_point.h"

#include "base/command_standins.h"

void run_curve_length_dialog() { standin_command("LINE/POINT:SHORTEST DISTANCE"); }
void run_line_edit_dialog() { standin_command("LINE/POINT:MODIFY"); }
void open_combine_line_dialog() { standin_command("LINE/POINT:COMBINE LINE"); }
void edit_line_cmd() { standin_command("LINE/POINT:Edit Line"); }
void run_respace_line_form() { standin_command("LINE/POINT:RE-SPACE LINE"); }
void run_line_offset() { standin_command("LINE/POINT:OFFSET"); }
