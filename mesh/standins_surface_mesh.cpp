#include "mesh/standins_surface_mesh.h"

#include "base/command_standins.h"

void DRAWSURFBDY(const int&, const int&, const int&) { standin_notice("DRAWSURFBDY"); }
