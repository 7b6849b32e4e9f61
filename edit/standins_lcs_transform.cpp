// Stand-in for the preprocess commands' transformation between two local
// coordinate systems until it is built.
#include "base/command_standins.h"
#include "edit/lcs_transform.h"

void lcs_transform_dialog() { standin_command("lcs_transform_dialog"); }
