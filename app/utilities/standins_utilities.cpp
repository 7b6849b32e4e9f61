// Stand-ins for the utility commands that are not built yet.
#include "app/utilities/screen_annotations.h"

#include "base/command_standins.h"

void define_titles() { standin_command("define_titles"); }
void draw_arrows() { standin_command("draw_arrows"); }
