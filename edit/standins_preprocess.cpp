// Stand-in for the preprocess commands until that subsystem is built.
#include "edit/preprocess.h"

#include "base/command_standins.h"
#include "edit/bc_export.h"

void pre_node_element_set() { standin_command("KVMENUNDELESET"); }
void pre_node() { standin_command("KVMENUNDNODE"); }
void pre_element() { standin_command("KVMENUPREELEMENT"); }

// The dialogs of the BOUNDARY CONDITION page.
void open_load_set_dialog() { standin_command("LOAD SET"); }
void open_spc_set_dialog() { standin_command("SPC OPTIONS"); }
void open_velocity_set_dialog() { standin_command("INITIAL VELOCITY"); }
void open_stopper_dialog() { standin_command("R.S. STOPPER"); }

// These pages cannot be open yet: nothing to close.
void leave_boundary_page() {}
void close_element_page() {}
void close_node_page() {}
void close_node_element_set_page() {}

void surface_split_cmd() { standin_command("SPLITE SURFACE"); }
void fe_boundary_line() { standin_command("LINE/POINT:FE BOUNDARY LINE"); }
void LPPROJECT() { standin_command("LINE/POINT:PROJECT"); }
