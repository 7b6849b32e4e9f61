// The surface mesh scratch file of the export writers: every surface of
// the model meshed in turn and written as its new nodes and elements, the
// model then set back to its counts.
#pragma once

#include <cstdio>

// Writes from the start of the open binary file f, 32-bit values in native
// byte order: the surface count, then per surface its part ID, k, k x (x,
// y, z), m and m element records (ID, n, n, n node store indices - 1).
// NNODE, MAXNID, NELEM and MAXEID are restored. 1 written; 0 after the
// message "write_surf_mesh_file: cannot write the scratch file" when a
// write failed (the file then stops there).
int write_surf_mesh_file(std::FILE* f);
