// The patch meshes of narrow regions that the four-sided region mesher
// hands on: a closed chain (indexed by position from 1) with its corners.
#pragma once

// Meshes the narrow four-sided region with quads: meshflg 0, or 1 when it
// could not be meshed. So far a region whose opposite sides have equal
// segment counts, corner 1 at position 1, gets the mapped mesh; any other
// is refused.
void mesh_fillet_patch(const int& ns, const int* nodes, const float* u, const float* v, const int& nbn,
                       const float* a, const float* b, const int* type, const int& ncorner, const int* ncnpt,
                       const float& size, const int& part, const float* sdist, const int& start, const int& flag,
                       int& meshflg);
