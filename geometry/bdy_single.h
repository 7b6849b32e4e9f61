// Boundary services the mesh drivers call outside a boundary-meshing run:
// the spike filter of region loops, and the hooks of the surface mesh
// driver.
#pragma once

// Removes from node loops (loop count, cumulative loop ends, node numbers
// with their u and v; the last entry of a loop repeats its first) the nodes
// where a loop turns back within 7 degrees, and loops of two nodes. error 1
// when a loop has fewer than two segments or no loop is left.
void filter_region_loop_spikes(int& nloops, int* ends, int* nodes, float* u, float* v, int& error);
// Called by the surface mesh driver on each return and after a finished
// mesh; they do nothing.
void surf_mesh_exit_hook();
void surf_mesh_done_hook(const int* surfs, const int& count, const int& first_elem, const int* chain_counts);
