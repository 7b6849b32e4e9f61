// Routines of the advancing-front mesher and the surface mesh drivers that
// the Delaunay-based meshers call: the mesher's own (records, predicates,
// plane frames, surface lengths) and the drivers' appenders.
#pragma once

#include "mesh/afront_frame.h"
#include "mesh/afront_predicates.h"
#include "mesh/afront_records.h"
#include "mesh/surf_queries.h"

// The surface mesh drivers' appenders of nodes and shell elements, and the
// "2d element type" switch the meshers pass as the split switch.
#include "mesh/element_appenders.h"
#include "mesh/surf_mesh_switches.h"
