// Deletion of unreferenced nodes and compaction of the node table.
#pragma once

// Deletes every node that no live element uses (its node slots or, for
// beams and bars, word 6), closes the gaps in the node table and rewrites
// every node reference of the model (elements, local systems, constraint,
// load, velocity, node and temperature sets, contact node lists). Kept
// nodes keep their IDs, coordinates and order. Locks the menus around the
// work and prints the closing message. With no node: bell and message
// 100484.
void DELUNREFNODE();

// The same without messages of its own and without locking the menus.
void DELUNREFQUIET();

// The worker: marks the nodes used by live elements, asks (unless the
// first word of IPICKST is -1) whether to delete all unreferenced nodes or
// selected ones, closes the gaps in the node table and remaps every node
// reference. The two line arrays are handed on to the node selection only.
// When a set file cannot be read or written, nothing is deleted and the
// failure is reported.
void PURGENODES(int* linepk, float (*linexyz)[3], int* nodeid, float (*nodxyz)[3],
                int (*elemrec)[10]);
// 1 after the user aborted the menu of PURGENODES (0 on entry).
extern int NDABORT;
// 1 after PURGENODES gave up because a set file failed or memory ran out.
extern int NDPURGEFAIL;

// Gives the nodes consecutive IDs from a typed start number, in index
// order, keeping their status digits; nodxyz is not used.
void SEQNODEIDS(int* nodeid, float (*nodxyz)[3]);
