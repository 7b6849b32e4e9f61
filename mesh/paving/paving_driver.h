// The paving driver: fills one region of one surface with quadrilateral
// shell elements row by row from its boundary front.
#pragma once

// Paves the region of surface ns whose front the caller filled: nbdy(1..)
// the boundary loops, each followed by its closing copy, loopend(1..nloops)
// the positions of the closing copies, u and v the parameters of the
// entries; sizes(1..4) the element sizes (sizeflag 1: the first, else
// their mean); the elements go to part. onesurf is cleared; sizemode is
// the new-node size mode (set to 2 for a fillet region). status 0: the
// region is meshed or meshing stopped without an error; 1 or more: failed
// (a front that does not close ends with message 102751, elements that
// overlap, fold or leave a gap with 102756, a node that is not on the
// surface at its (u, v) with 102767); the elements made so far stay in
// the model.
void PAVEREGION(const int& ns, int* nbdy, int* loopend, const int& nloops, float* u, float* v, const float* sizes,
                const int& sizeflag, const int& part, int& onesurf, int& sizemode, int& status);

// The first node after node0 the run made (not dropped) whose coordinates
// are not the point of surface ns at its (u, v), or 0: the check
// PAVEREGION makes before it reports a success.
int pave_node_off_surface(const int& ns, const int& node0);
