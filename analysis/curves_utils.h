// Stand-in for the curves and utilities until that subsystem is built.
#pragma once

// The pick of a stored local coordinate system (0 the global one, below 0
// abandoned).
void PICKLCS(int& lcs);


// The largest curve ID in use (0 until the curve store is built).
extern int MAXLCID;
