// Single-element drawing by type code, the list drawers that colour groups
// of elements by a mode, the elements that use a node, and the small mark
// of a node. The drawing of each element kind is the model display's
// (graphics/element_draw.h); this is the dispatch every command that shows
// single elements goes through. Every argument by reference.
#pragma once

#include "model/store.h"

// Parts touched by the list drawers and ELEMSOFNODE: [0] the count, then
// the distinct part indices. The callers empty it and later redraw the
// listed parts.
extern int TOUCHPARTS[PART_SLOTS + 1];
// Elements found by ELEMSOFNODE: [0] the count, then the element indices.
extern int NODEELEMS[ELEM_SLOTS + 1];

// Element e of the given arrays by its type code: clipped away whole when
// the clipping box is on and one of its nodes lies outside it; a rigid
// connection is drawn from its first record with all its continuation
// records (none from a continuation record). A negative e draws element |e|
// with its label switched on (display option 2) and, through the int&
// form, turns the caller's variable into |e|; CURELEM keeps the element
// drawn last before a highlighted draw. The view is refreshed when IDRAW
// is -1.
void DRAWELEM(const float (*xyz)[3], const int (*records)[10], const unsigned char (*codes)[7],
              const int& e);
void DRAWELEM(const float (*xyz)[3], const int (*records)[10], const unsigned char (*codes)[7],
              int& e);
// DRAWELEM on the model store's own arrays.
void DRAWELEMDB(const int& e);
// DRAWELEMDB with the polygon mode switched to fill around it (only while
// the graphics layer's polygon-mode switch is on).
void DRAWELEMPM(const int& e);

// Colour modes of the list drawers: 1 the element's part colour, 0 the
// highlight colour (part slot PARTCAP), -1 erase (the part's colour entry
// is 0 for the draw), any other value the current colour.
// The first count elements of ELSEL.
void DRAWELSEL(const int& ignored, const float (*xyz)[3], const int (*records)[10], const int& count,
               const int& mode);
// The first count elements of a caller's list (list addresses item 1).
void DRAWELEMLIST(const int& ignored, const float (*xyz)[3], const int (*records)[10], const int* list,
                  const int& count, const int& mode);
// Fills NODEELEMS with the elements of shown parts that use the node and
// draws them in the colour mode.
void ELEMSOFNODE(const int& ignored, const float (*xyz)[3], const int (*records)[10], const int& node,
                 const int& mode);

// The four view-plane vectors of `pixels` pixels along the screen
// diagonals (X-Y, X+Y, Y-X, -X-Y), 3 floats each.
void MARKOFFS(const float& pixels, float* offsets);
// A small square of 2 pixels around node `node` of NODXYZ; work takes 12
// floats (the four corners).
void MARKNODE(const int& node, float* work);
