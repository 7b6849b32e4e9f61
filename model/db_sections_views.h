// Views, boundary conditions, node and element sets, local coordinate
// systems and initial velocities of the database file (section routines in
// model/db_sections.h) and their record helpers.
#pragma once

#include "model/db_format.h"

// One vector set: the kind record, then one 16-byte record (1-based index
// and three floats) per entry with values (nodal sets: first or second
// value not 0; element sets: first value not 0), at most `count` entries.
// values is 1-based: row i at values[i].
int write_vector_set(DbFile& f, float (*values)[3], int count, int kind);
// Reads a set of `count` entries into values (rows of the set's kind
// cleared first): 1 read, 0 for a count of 0 or less, -1 on a short file or
// an entry index beyond the node (kind 1) or element table.
int read_vector_set(DbFile& f, float (*values)[3], int count, int& kind);
// Clears values[1..NNODE] and reads n ints (chunks of 60,000) into
// values[1..n]; -1 for n <= 0 or a short file.
int read_db_int_chunks(DbFile& f, int* values, int n);
// Velocity records (28 bytes: 1-based node, three translational and three
// rotational floats) for every node of first/second with a value not 0.
int write_vel_pairs(DbFile& f, float (*first)[3], float (*second)[3], int count);
// Reads count records into the two per-node arrays: 1, -1 on a short file
// (the records before it kept), -2 for a node index outside 1..NNODE.
int read_db_vel_pairs(DbFile& f, float (*first)[3], float (*second)[3], int count);
