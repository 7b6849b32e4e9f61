// The facet tessellation of every surface into a scratch file (the 3-D
// viewer export reads it): int32 NSURF, then per surface the int32 part ID,
// int32 k and the k new nodes (3 floats each), int32 m and per new element
// int32 ID, int32 nn, int32 nn again and nn int32 node indices counted from
// 0. The model is unchanged afterwards. It is the surface mesh scratch
// file of mesh/surf_mesh_file.h.
#pragma once

#include <cstdio>

void tessellate_surfs_to_scratch(std::FILE* file);
