// Stand-in of the surface tessellation until the free-form mesher is built:
// it writes nothing, so the export sees no facets.
#include "base/command_standins.h"
#include "mesh/surface_tessellation.h"

void tessellate_surfs_to_scratch(std::FILE*) { standin_notice("tessellate_surfs_to_scratch"); }
