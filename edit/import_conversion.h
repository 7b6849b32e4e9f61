// Conversion of imported finite-element data and the node index file.
#pragma once

// Converts and names the materials and properties of the data just
// imported (source kind 1 NASTRAN or ABAQUS).
void CONVMATPROP(const int& source);
// Converts the spring data of the data just imported.
void CONVSPRINGS(const int& source);
// Writes the node index file "kestrova.inn"; status 1 written, -1 failed.
void WRITENODEINDEX(const int& flag, int& status);
