// Temporary triangle meshes of one model surface for the kernels that read
// a mesh without keeping it: the meshers append to the model arrays as
// usual, the ranges are reported and the counters NNODE, MAXNID, NELEM and
// MAXEID are put back, so the mesh stays readable just above them until the
// next append. Every argument by reference; outputs 2-5 only with done 1.
#pragma once

// 1 while a temporary mesh is made: its shells are not drawn.
extern int NODRAWSHELL;

// Meshes surface s (kind 1; outer 1 ignores holes, meshing a temporary copy
// with the outer loop only) at the caller's element size and tolerance.
void TMPSURFMESH(int& s, int& first_node, int& last_node, int& first_elem, int& last_elem, int& done,
                 const int& outer, const float& element, const float& tolerance);
// The fallback: the surface scaled to a size of 10 to 10000 first, its
// sizes chosen from its extents, growing work arrays; the surface and the
// nodes come back at the surface's own size.
void TMPSURFMESH2(int& s, int& first_node, int& last_node, int& first_elem, int& last_elem, int& done,
                  const int& outer);
