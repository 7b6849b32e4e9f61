// The view commands of the View menu beside the standard views: the user
// views of the view table (entries 5 to 10), rotations of the view by typed
// angles about the screen axes or the model axes, the zooms to a rubber-band
// rectangle or a free-hand outline, and the true view, which turns the view
// onto a local coordinate system and can copy lines flattened into the view
// plane. Kernel routines: every argument by reference.
//
// Each changes VIEWAXES and/or VIEWWIN and ends with apply_view_change.
#pragma once

#include "model/store.h"

// Quality of the shaded display of surfaces: 0 low, 1 normal, 2 high (the
// surface tessellation divides its grid step by 4 at 1 and by 16 at 2).
extern int SHADEQUALITY;

// The local coordinate system of the last definition: three points and the
// unit axes u, v, w (w the normal), three floats each.
extern float LCSPTS[9];
extern float LCSFRM[9];
// The first characters of the answer typed at the last prompt; the true
// view reads and writes its first character ('Y', 'N', 'X', 'Y', 'Z').
extern char INBUF[8];

// Stores the current view as a new user view and asks for its name
// (messages 102743, 102744, 102745, 100636, 102746).
void ADDVIEW();
// Shows view n (1 .. NVIEW): a user view with its stored window, a
// standard view fitted; redraws. Other numbers change nothing.
void GOTOVIEW(const int& n);
// Removes user view n (5 .. NVIEW), moving the later views down; a
// standard view (100922) or a number beyond the table (102728) rings the
// bell and sets n to 0.
void DELETEVIEW(int& n);
// Rotations by three angles in degrees about the current screen axes (X,
// then Y, then the viewing axis) or about the model axes, through the
// centre of the visible model; the command forms redraw and print 100226.
void ROTABOUTSCREEN(int* linepk, float (*linexyz)[3], int* nodeid, float (*nodxyz)[3],
                    int (*elemrec)[ELEMREC_WORDS], const float* angles);
void ROTABOUTMODEL(int* linepk, float (*linexyz)[3], int* nodeid, float (*nodxyz)[3],
                   int (*elemrec)[ELEMREC_WORDS], const float* angles);
void ROTSCREENCMD(const float* angles);
void ROTMODELCMD(const float* angles);
// Zoom to a rubber-band rectangle or to the box of a free-hand outline
// (read from the session file while one is replayed); the caller redraws.
void WINDOWZOOM();
void FREEHANDZOOM();
// The zoom to an area of the view plane (bounds xmin, xmax, ymin, ymax)
// that both zooms end with: the pixel aspect is kept and the whole area
// shown (ZOOMRATIO 1.1); a zero width or height rings the bell with
// message 102732 and changes nothing.
void zoom_to_view_area(const float* bounds);
// True view: the user defines a local coordinate system (GETLCS), may keep
// a global axis vertical, the view is turned onto it and fitted, and
// chosen lines can be copied, flat in the view plane, into the current
// part. TRUEVIEWCMD adds message 100226.
void TRUEVIEW();
void TRUEVIEWCMD();
// The coordinate-system definition the true view asks: points and frame
// (9 floats each) and the status (0 accepted); returns 1 when accepted.
// Starts at true_view_lcs, which asks GETLCS; tests may put their own in.
extern int (*TRUEVIEWLCS)(float* points, float* frame, int& status);
int true_view_lcs(float* points, float* frame, int& status);

// The model point at the centre of the view window and the middle depth of
// the visible model points inside the window (0 when none); with `clip`
// the active window's box is honoured in the walk.
void visible_view_centre(int* linepk, float (*linexyz)[3], int* nodeid, float (*nodxyz)[3],
                         bool clip, float* centre);
