// A node moved to the midpoint of two other nodes or onto the line through
// them, picked in the view, with a one-step undo. Offered by the kernel;
// no command of the system starts it yet.
#pragma once

// The kernel entries: bell and message 100484 without nodes; otherwise
// NODETOTWOPTS mode 1 (midpoint) or 2 (line), then message 100226.
void NDMOVEMID();
void NDMOVELINE();
void NODETOTWOPTS(const int* linepk, const float (*linexyz)[3], const int* nodeid, const float (*nodxyz)[3],
                  const int (*elemrec)[10], const int& mode);
