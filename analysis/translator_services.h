// What the import and export dispatcher calls of the analysis subsystems:
// the dynain reader and writer, the draw beads as temporary parts, and the
// default view.
#pragma once

// Reads a dynain file into the model; status 1 when read.
void READDYNAIN(int& status);
// Writes the model as a dynain file.
void WRITEDYNAIN(const int& flag);
// Adds every draw bead as a part with its nodes and elements (the caller
// restores the counts afterwards).
void add_bead_parts();
// Restores the default view orientation, fits and redraws.
void DEFAULTVIEW();
