// Single picks on the view: the shown node, line, line end, line or
// surface-boundary point, or element nearest a cursor position, marked on
// the screen, returned by store index.
//
// Every pick works in the view plane: a model point P is seen at
// (P . Xs, P . Ys) with the screen axes of VIEWAXES, and the cursor (x, y)
// is given in the same units (pixel_to_view converts a pixel). Depth is
// ignored. Candidates are visited in store order; a candidate whose
// distance along either screen axis alone exceeds the best so far is
// rejected before its distance is worked out, and a candidate at a
// distance less than or equal to the best becomes the best, so among equal
// distances the later one wins.
//
// Only shown entities are candidates: nodes with status code (IMOD100 of
// NODEID) 3 or less; lines, elements and surfaces of a part that is at
// least 1 and shown (PARTON > 0); each kind only while its display switch
// (SHOWNOD, SHOWLN, SHOWEL, SHOWSF) is on. While the clipping box is on
// (CLIPON), nodes and line points outside it and elements with a node
// outside it are no candidates; surface-boundary points are not clipped.
//
// Failures ring the bell, print a numbered message and return 0; no model
// data changes.
#pragma once

#include "model/store.h"

// Distance of the best candidate of the running pick (view-plane units).
extern float PICKDIST;
// While not 0, PICKLINE, PICKLINEEND and PICKELEM find without drawing.
extern int PICKNOHIL;
// Centroid of the element last picked by PICKELEM.
extern float PICKCENT[3];
// Candidate nodes of the last PICKNODEX (NPICKCAND of them, at most
// PICKCAND_MAX).
constexpr int PICKCAND_MAX = 15;
extern int PICKCAND[PICKCAND_MAX];
extern int NPICKCAND;
// View-plane position of the last pick made through a screen menu.
extern float PICKXY[2];

// Pick-highlight colour slot of the part colours, and the marker colour.
constexpr int PICK_MARK_COLOUR = 15;

// The nearest candidate node of 1..n, 0 when none (messages 100484 no
// nodes, 100491 nodes not shown, 101967 none found). There is no distance
// limit. The node is marked.
int PICKNODE(const float (*xyz)[3], const int& n, const float& x, const float& y,
             const int* nodeid);
// A node pick that resolves coincident nodes (within 1/500 of the view
// width of the best) through screen menu 20037: the second button takes
// the first free node (status 0), any other choice picks an element and
// takes its first node among the candidates; 0 when cancelled.
int PICKNODEX(const float (*xyz)[3], const int& n, const float& x, const float& y,
              const int* nodeid, const int (*elemrec)[ELEMREC_WORDS]);
// The nearest candidate line segment (stops at once within 1/500 of the
// view width); line 0 when none (100412 no lines, 101990 not shown, 102091
// none found). PICKDIST starts at 100,000.
void PICKLINE(int& line, const int* linepk, const float (*linexyz)[3], const float& x,
              const float& y);
// PICKLINE, then the nearer end point of the line (the last on a tie);
// line 0 and point -1 when none.
void PICKLINEEND(int& line, int& point, const int* linepk, const float (*linexyz)[3],
                 const float& x, const float& y);
// The nearest line point or first-loop surface-boundary point. kind in: 1
// line points only, 2 surface points only, else both; out: 1 (index into
// LINEXYZ) or 2 (index into SLPXYZ). A line point wins only when strictly
// nearer. 0 when none (102506 no lines or surfaces, 102507 none found).
int PICKPOINT(const float (*linexyz)[3], const int* linepk, const float& x, const float& y,
              int& kind);
// The element record whose centroid is nearest (PICKDIST starts at 10,000,
// so nothing farther along either axis is found), returned as the
// element's first record; drawn in the pick colour when highlight is not 0
// and PICKNOHIL is 0. 0 when none (100247 no elements, 102505 not shown,
// 102149 none found).
int PICKELEM(const float (*xyz)[3], const int (*elemrec)[ELEMREC_WORDS], const float& x,
             const float& y, const int& highlight);
// The element selection dialog while elements are shown; otherwise count
// 0, the bell and message 102505.
void SELELEMDLG(int& count, int* list);

// Messages of the picks (the number of the last one is in PICKMSG).
extern int PICKMSG;
