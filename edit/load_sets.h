// Interactive definition of nodal forces and element pressures, and the
// load symbols of the boundary-condition display.
#pragma once

// Nodal force definition: asks degree of freedom, load curve and scale
// factor, lets the user select nodes and stores the triple at each one in
// RECBUF; repeats until the dialog is left. `assignments` counts every
// assignment (a node assigned twice counts twice). BCDEFINED becomes 1 at
// the first assignment.
void FORCEDEF(int& assignments);
// Element pressure definition (load curve, scale factor, birth time) on
// the selected shell elements.
void PRESSDEF(int& assignments);
// Pressure arrow of shell element `elem`; flag 1 colour 15, else colour 0.
void DRAWPRESSARROW(const int& elem, const int& flag);
// Leaves load set `current` in RECBUF and draws it (bell and message 101895
// when it cannot be read or is empty).
void SHOWLOADSET(const int& current);
// Draws every load set into the symbol structure.
void DRAWLOADSETS();
// Draws the set held in RECBUF.
void DRAWLOADSET(const int& count, const int& kind);
// Force or moment symbol of node `node`'s entry of RECBUF.
void DRAWNODEFORCE(const int& node);

// Load curve of the superplastic-forming pressure (a real holding an ID).
extern float SPFLCP1;
