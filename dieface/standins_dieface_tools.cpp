// Stand-in for mesh segmentation and the die-face tools until that subsystem is built.
#include "dieface/dieface_tools.h"

#include "base/command_standins.h"

void dfe_accessory() { standin_command("KVMENUCRTACCESSORY"); }
void bse_preparation() { standin_command("BSEMENUPREPARATION"); }
void bse_development() { standin_command("BSEMENUDEVELOPMENT"); }
void dfe_preparation() { standin_command("DFEMENUPREPARATION"); }
void dfe_binder() { standin_command("DFEMENUBINDER"); }
void dfe_multi_binder() { standin_command("DFEMENUMULTIBINDER"); }
void dfe_addendum() { standin_command("DFEMENUADDENDUM"); }
void dfe_modification() { standin_command("DFEMENUMODIFICATION"); }
void new_development() { standin_command("KVMENUNEWDEVELOPMENT"); }

void mesh_to_surface_cmd() { standin_command("MORPHING:MESH TO SURFACE"); }
void surface_check_cmd() { standin_command("SURFACE:SURFACE CHECK"); }
void run_surface_extend() { standin_command("run_surface_extend"); }
