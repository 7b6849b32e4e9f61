// Closing of the small loops of the paving front (three to six nodes).
#pragma once

// CLOSELOOP itself is declared with the paving driver's region services
// (mesh/paving/region_services.h).

// Closes the five-node loop nodes(1..5) with a triangle and a quad that
// share its widest corner; status 1 when the element table refused one.
void CLOSEPENT(const int& ns, const int* nodes, const int& part, int& status);
// Closes the six-node loop nodes(1..6) (u, v per node) with two quads, or
// three or four quads around one or two new nodes, keeping the diagonals
// away from its corner nodes K(1..k) (positions in increasing order).
// status above 0 when a new node or an element could not be made.
void CLOSEHEX(const int& ns, const int* nodes, const float* u, const float* v, const int& part, const float& size,
              const int& k, const int* K, int& status);
