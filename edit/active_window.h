// The active window (a box in model coordinates that, while it is on,
// restricts drawing, picking and selection to what lies inside it), the
// point markers sized in screen pixels, the shared-node display and the
// empty hooks of the drawing and picking code.
#pragma once

// 1 while the active window is on. The tests below do not look at it: a
// caller tests CLIPON = 1 first.
extern int CLIPON;
// The box of the tests: xmin, ymin, zmin, xmax, ymax, zmax (bounds included).
extern float CLIPBOX[6];
// Working extent in the same order, copied into CLIPBOX whenever the window
// is (re)set.
extern float ACTWINEXT[6];
// Nodes of the elements the window definition found (count, then indices).
constexpr int ACTWIN_NODE_SLOTS = 1000000;
struct NodeList {
  int count;
  int node[ACTWIN_NODE_SLOTS + 1];  // 1-based
};
extern NodeList ACTWINNODES;
extern int ACTWINBUSY;  // 1 while ACTWINCLEAR redraws the model

// result 1 when point n (1-based; xyz addresses point 1, three floats per
// point) lies inside CLIPBOX, else -1.
void PTINCLIP(const float* xyz, const int& n, int& result);
// result 1 when count >= 1 and every listed node (1-based indices into
// NODXYZ) lies inside CLIPBOX, else -1 (also for an index outside the node
// table).
void NODESINCLIP(const int& count, const int* nodes, int& result);
// result 1 when a model-space boundary-loop point of the surface lies
// inside CLIPBOX, else -1.
void SURFINCLIP(const int& surf, int& result);
// Enlarges ACTWINEXT to take in point n of xyz.
void ACTWINGROW(const float* xyz, const int& n);
// Scales the window about the centre of ACTWINEXT, switches it on, refits
// the view and redraws.
void ACTWINSCALE(const float& factor);
// The active window from a rectangle dragged on the view: everything shown
// inside it (elements whose nodes all lie inside, free nodes, line points,
// surface boundary points; only what passes the window while it is on)
// makes the new box, which with surfaces in the model is scaled about the
// origin (minima x 0.99, maxima x 1.01); the window is switched on around
// it and the view fitted. result -1 cancelled, 1 something captured (the
// captured elements' nodes in ACTWINNODES), 0 nothing (the window as it
// was).
void SCALEACTWIN(int& result);
// A rectangle dragged on the view in view-plane units; flag -1 when
// cancelled (or of no area).
void RUBBERRECT(float& xmin, float& xmax, float& ymin, float& ymax, int& flag);
// Switches the window off and redraws (message 101379).
void ACTWINCLEAR();

// Markers at a model point, sized in screen pixels, in colour index `colour`
// (which stays current), drawn into the open structure.
void DRAWSQUARE(const float* p, const int& colour, const float& size);
void DRAWCROSS(const float* p, const int& colour, const float& size);
// Six-armed star with arms of 3.5 pixels; size is not used.
void DRAWSTAR(const float* p, const int& colour, const float& size);

// Shared-node display: 0 never shown, 1 shown, -1 off or nothing found.
extern int SHNODEON;
extern NodeList SHNODLIST;
// Marks the nodes that connect elements of two or more shown parts.
void DRAWSHAREDNODES(int* nodeid, float (*nodxyz)[3], int (*elemrec)[10]);
// Toggle of the shared-node display (messages 101809 on, 101808 off).
void SHAREDNODETOGGLE();

// Hooks the drawing and picking code calls at fixed points; they do nothing.
void HOOKDRAWBEGIN();
void HOOKDRAWEND();
void HOOKPICKWAIT();
void HOOKMARKER(const int& flag);
void HOOKRESULT();
float HOOKAREA1(void* area, const int& flag);
float HOOKAREA2(void* area, const int& word, const int& flag);
