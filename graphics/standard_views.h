// The named views of the model display: the four standard views for a
// vertical axis, switching to a standard or saved view, the fit of the view
// window and depth range around the visible model, the node status pass
// that decides which nodes count as visible, and a few small routines of
// the model display (coordinate-system triad, colour restore, point
// distance, identity matrix, colour swatch). Kernel routines: every
// argument by reference.
//
// The view table is the one the database file keeps (model/db_tables.h):
// NVIEW views, axes VIEWTABX/VIEWTABY/VIEWTABZ, windows VIEWLIM and names
// VIEWNAME; views 1 to 4 are the standard views, 5 to 10 the user views.
#pragma once

#include "model/store.h"

// Zoom relative to the last fit (1 after every fit).
extern float ZOOMRATIO;
// Window (4 floats) and axes (9 floats) saved by the four-view layout.
extern float QUADSAVE[13];
// 1 while the hidden-line and solid-face passes want every node that no
// shown element uses hidden (status 10).
extern int USEDONLY;
// Drawing size of local coordinate systems in pixels (56 at start-up).
extern float LCSSIZE;

// Names of the standard views, 18 characters blank padded.
extern const char* const STDVIEWNAMES[4];

// Defines views 1 to 4 for vertical axis `axis` (1 x, 2 y, else z); with
// `setview` >= 1 the view axes become the isometric view (no fit, no
// redraw).
void SETSTDVIEWS(const int& axis, const int& setview);
// Shows view n (1..3 standard, 5 the isometric view: n becomes 4, 4 the
// four-view save) fitted, and redraws unless result frames are shown.
void SELECTVIEW(int* linepk, float (*linexyz)[3], int* nodeid, float (*nodxyz)[3],
                int (*elemrec)[ELEMREC_WORDS], int& n);
// SELECTVIEW on the model store's own arrays (1 top, 2 left, 3 right, 5
// isometric).
void STDVIEW(const int& view);
void SETVIEWFIT(int* linepk, float (*linexyz)[3], int* nodeid, float (*nodxyz)[3],
                int (*elemrec)[ELEMREC_WORDS], const float* axes);
void FITMODELVIEW(int* linepk, float (*linexyz)[3], int* nodeid, float (*nodxyz)[3],
                  int (*elemrec)[ELEMREC_WORDS]);
void FITMODELVIEW();  // on the model store's own arrays
void FITMODEL();
void FITDEPTH(int* linepk, float (*linexyz)[3], int* nodeid, float (*nodxyz)[3],
              int (*elemrec)[ELEMREC_WORDS]);
void FLAGUSEDNODE(int* nodeid, int (*elemrec)[ELEMREC_WORDS]);
void DRAWTRIAD(const float* origin, const float* directions);
void RESTORECOLOR();
void PTDIST(const float* a, const float* b, float& d);
void DRAWSWATCH(const float& x, const float& y, const float& s);
void ident_matrix4(float* m);
void view_change_hook(const float* axes, const float* window, const float* a3, const float* a4);

// The visible model points in the order the fit walks them (nodes whose
// status is not 10 when nodes or elements are shown, the points of the
// lines and of the surfaces of shown parts, without the points outside an
// active clipping box): calls fn(p, data) for each.
void walk_visible_points(const int* linepk, const float (*linexyz)[3], const int* nodeid,
                         const float (*nodxyz)[3], void (*fn)(const float* p, void* data),
                         void* data);
