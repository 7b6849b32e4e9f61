// Surfaces moved or rotated in place in a local coordinate system: the
// control points and the model-space trim loops move, the parameter loops
// stay. Offered by the kernel; no command of the system starts it yet.
#pragma once

// The kernel entry: bell and message 100161 without surfaces; otherwise
// the menus locked around SURFTRANSFORM, then message 100226.
void SFTRANSFORMCMD();
void SURFTRANSFORM(const int* linepk, const float (*linexyz)[3], const int* nodeid, const float (*nodxyz)[3],
                   const int (*elemrec)[10]);
