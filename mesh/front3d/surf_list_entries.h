// Meshing a list of surfaces from commands outside the mesh dialogs: the
// surface mesh kernel of the surface mesh command run with the
// geometry-kernel evaluation of the current surface switched on.
#pragma once

// surfs: model surface indices. p4 the chordal deviation, p6 the gap
// tolerance, type the mesh type of MESHSURFLIST; remesh 1 deletes the
// surfaces' old elements first. The kernel reports refusals itself.
void mesh_surf_list_with_params(const int* surfs, int count, float max_size, float min_size, float p4, float angle,
                                float p6, int type, int remesh, int mode);
// The same with size as the maximum size and the tool mesh values 0.5,
// 0.15, 20 degrees, gap 2.5, free-form mesh, remesh 1.
void mesh_surf_list_with_defaults(const int* surfs, int count, float size);
