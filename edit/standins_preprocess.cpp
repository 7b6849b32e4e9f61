// Stand-in for the preprocess commands until that subsystem is built.
#include "edit/preprocess.h"

#include "base/command_standins.h"

void pre_model_check() { standin_command("KVMENUMODELCHECK"); }
void pre_node_element_set() { standin_command("KVMENUNDELESET"); }
void pre_node() { standin_command("KVMENUNDNODE"); }
void pre_line_point() { standin_command("KVMENUPRELINE"); }
void pre_element() { standin_command("KVMENUPREELEMENT"); }
void pre_boundary() { standin_command("KVMENUPREBOUNDARY"); }
void pre_surface() { standin_command("KVMENUPRESURFACE"); }
