// Heap arrays of the meshers that kernel routines allocate and free
// through a pointer variable.
#pragma once

// Allocate n int32 values, n (u, v) float pairs or n 3-float points into
// the pointer variable: err 0, or 1 (pointer null) when n is below 0 or the
// memory cannot be had. n = 0 gives a block of one item.
void allocate_int_array(int*& ptr, const int& n, int& err);
void allocate_pt2_array(float*& ptr, const int& n, int& err);
void allocate_pt3_array(float*& ptr, const int& n, int& err);
// Frees the array held in the pointer variable (when set) and clears it.
void free_mesh_array(int*& ptr);
void free_mesh_array(float*& ptr);
