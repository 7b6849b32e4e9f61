// Nodes moved by the vector between two points: the selection, the two
// points of the point panel, the move and its reversal. Offered by the
// kernel; no command of the system starts it yet.
#pragma once

// The kernel entry: bell and message 100484 without nodes; otherwise
// NODETRANSLATE, then message 100226.
void NDTRANSLATE();
void NODETRANSLATE();
// Adds vector to every listed node (entries of 0 skipped): a free node's
// star is drawn again where it goes; the parts of the elements of the other
// nodes are added to parts. The whole display is rebuilt afterwards.
void MOVENODESBY(const int* nodeid, float (*nodxyz)[3], const int (*elemrec)[10], const int& count,
                 const int* list, const float* vector);
