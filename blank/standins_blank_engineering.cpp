// Stand-in for blank engineering and the one-step solver until that subsystem is built.
#include "blank/blank_engineering.h"

#include "base/command_standins.h"

void tormi_one_step() { standin_command("KVMENUTORMI"); }
void bse_tormi_one_step() { standin_command("KVMENUBSETORMI"); }
void bse_multi_unfold() { standin_command("KVMENUBSEMULTUNFOLD"); }
