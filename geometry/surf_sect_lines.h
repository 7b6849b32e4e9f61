// Model lines from surfaces: the iso-parameter section lines of picked
// surfaces ("Create S-line") and their model-space boundary loops. Both
// run their own pick loop and add lines to the current part.
#pragma once

// Section lines: per picked surface N1 + 1 lines of constant u and N2 + 1
// of constant v (a trimmed surface: the iso lines clipped by its loops).
void SURFSECTLINES();
// Boundary lines: each model-space loop of the picked surfaces as a line.
void SURFBDYLINES();
