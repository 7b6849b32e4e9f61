// Stand-in for morphing until that subsystem is built.
#include "dieface/morphing.h"

#include "base/command_standins.h"

void dfe_reengineer() { standin_command("DFEMENUREENGINEER"); }
void dfe_die_check() { standin_command("DFEMENUDIECHECK"); }
void scp_element_morphing() { standin_command("KVMENUSCPMORPHINE"); }
void check_mesh_deviation() { standin_command("check_mesh_deviation"); }
