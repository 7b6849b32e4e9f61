// The coincident node table: node numbers kept in buckets along the longest
// axis of the nodes' bounding box, so that a new node falling on a stored
// one (within 1e-4) is found at once and shared instead of duplicated.
// One table for the whole program, a fixed array of at most 3,000,000
// slots, three a node.
#pragma once

constexpr int NODEHASH_SLOTS = 3000000;

// Sets the table up for n nodes inside the given bounds; 1.
int init_node_hash(int spare, int n, double xmin, double xmax, double ymin, double ymax, double zmin,
                   double zmax);
// Stores node (1 or more) at its coordinates: the slot, or -1 when the
// table is full or not set up.
int add_node_hash(int node, double x, double y, double z);
// A stored node within 1e-4 of the point, or -1.
int find_node_hash(double x, double y, double z);
void clear_node_hash();

// The axis the buckets run along (0 x, 1 y, 2 z) and the slot count.
int node_hash_axis();
int node_hash_size();
