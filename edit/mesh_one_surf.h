// Meshing of one surface by domain triangulation, for the export writers
// that mesh every surface into a scratch file.
#pragma once

// Meshes surface s (with parameter-space loops) by domain triangulation,
// its nodes and elements appended to the model; a full table or a failure
// restores the node and element counters to their values before it.
void MESHSURFTRI(const int& s);
