// The scratch file of surface meshes: one block per meshed surface, at the
// position where the file pointer stood, no header. A block is the node
// count n and element count m (int32), the n nodes (3 float32 each) and m
// elements of four int32 node numbers, 0-based into the block's nodes (a
// three-node element has a negative fourth number). The index of the
// blocks stays in memory with the caller.
#pragma once

#include <cstdio>
#include <vector>

struct SurfMeshIndex {
  std::vector<int> surfs;   // model surface number of each block
  std::vector<long> offsets;  // file position of each block
};

// Appends the block of model nodes first_node..last_node and elements
// first_elem..last_elem (inclusive). 1 written, 0 on a write failure.
int write_surf_mesh(std::FILE* f, int first_node, int last_node, int first_elem, int last_elem);

// The block of surface s (the first index entry for it): 1 with the
// nodes (3 floats each) and elements (4 ints each); 0 when the surface has
// no block, the file cannot be read, or an element names a node outside
// the block (the arrays are then empty).
int read_surf_mesh(std::FILE* f, const SurfMeshIndex& index, int s, std::vector<float>& nodes,
                   std::vector<int>& elems);
