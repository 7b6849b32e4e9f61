// Separating a part from its neighbours and moving elements into a part.
#pragma once

// Gives part p (store index) its own copies of every node it shares with
// elements of other parts (rigid bodies, spotwelds, masses and coordinate
// systems do not count). 1 done; -1 when the node store would overflow
// (message, nothing changed).
int separate_part(int p);
// Moves the listed elements (store indices) into part p. Shells and solids
// are refused by a part of the other kind (message 102005).
void move_elems_to_part(const int& p, const int& count, const int* list);
