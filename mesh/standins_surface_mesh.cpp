#include "mesh/standins_surface_mesh.h"

#include "base/command_standins.h"

void generate_medial_surface() { standin_command("generate_medial_surface"); }
void separate_surface_set() { standin_command("separate_surface_set"); }
