// The NASTRAN bulk-data reader: small and large fixed-field cards of a
// deck become nodes, parts, elements, rigid elements, masses, coordinate
// systems, constraint sets and load sets of the model (it never clears the
// model). Free-field cards and cards it does not know are ignored.
#pragma once

#include "model/store.h"

// file_open 0: opens the file of FILEPATH on the work channel LUNWRK
// through the file prompt (FEFILEOPEN, file kind 6); 1: reads the file
// that the caller opened on LUNWRK. status in: -1 offsets the IDs of the
// file without asking (any other value asks when the model holds nodes);
// out: -1 when no file could be read, 2 when the file carried a view
// block, else 1. The channel is closed at the end.
void NASREAD(const int& file_open, int& status);

// Converts a point given in a local system (kind 0 rectangular, 1
// cylindrical (r, theta, z), 2 spherical (r, theta, phi), angles in
// degrees) with origin a, a point b on its z axis and a point c in its xz
// plane to global coordinates, in place.
void LCSTOGLOBAL(float* point, const float* a, const float* b, const float* c, const int& kind);

// Per-node values that a NASTRAN GRID card carries: the system of its
// position as read (CP) and the integer of its last field. Its output
// system (CD) becomes the node's system in the model (NODELCS, the index
// of the system, 0 none).
extern int NODECP[NODE_SLOTS + 1];
extern int NODEAUX[NODE_SLOTS + 1];

// What the last import did, for the callers that report it.
struct NasReadSummary {
  int grids;          // GRID records read
  int duplicates;     // GRIDs already in the model
  int nodes;          // nodes added
  int elements;       // element records added
  int parts;          // parts added
  int spc_sets;       // constraint sets added
  int load_sets;      // load sets added
};
extern NasReadSummary NASLAST;

// A load set of the last import as its cards add up: per node index the
// force and moment (6 values), per element index the pressure.
struct NasLoadSet {
  int id;
  int nodes;                // nodes with a load
  int elements;             // elements with a pressure
  double force[3], moment[3];  // sums over the nodes
  double pressure;             // sum over the elements
};
constexpr int NASLOADS_MAX = 20;
extern int NASLOADCOUNT;
extern NasLoadSet NASLOADS[NASLOADS_MAX];
