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
