// Display switches behind the display buttons and menu items (hidden-line
// and fill display, label, shrink, shared-node and surface toggles, part
// redraws after the part on/off dialog, the user palette, the rotation-
// centre pick mode) and the recentring of the view after a zoom or pan.
#pragma once

extern int HIDEON;       // 1 while the hidden-line display is on
extern float HIDESAVE;   // HIDEON as it was when the fill display went on
extern int SOLPASS;      // 1 while the solid-face pass runs
extern float SHRINK;     // element shrink factor: 0 or 0.2
extern int SFDRAWMODE;   // surface drawing switch (0 or 1)
extern int PARTBATCH;    // 1 while parts are redrawn in a batch, -1 after
extern int ROTCTRMODE;   // 1 while the next pick defines the rotation centre

// User palette entries 0..USERPAL_SLOTS-1 (the palette dialog uses 1..15):
// RGB 0..255 and the same as 0..1.
constexpr int USERPAL_SLOTS = 257;
extern int USERPALRGB[USERPAL_SLOTS][3];
extern float USERPALRGBF[USERPAL_SLOTS][3];

// Model point at the centre of the view, and the copy the results display
// reads.
extern float VIEWCTR[3];
extern float VIEWCTR2[3];

// Hidden-line and fill display: mode 0 hidden-line off, 1 on, 2 fill off,
// 3 fill on (other modes run the solid-face pass alone).
void SETHIDEMODE(const int& mode);
void TOGELLABEL();
void TOGSHRINK();
void TOGNODELABEL();
void TOGSHAREDND();
void TOGSFDRAW();
void TOGSFNORM();  // flips SHOWSNORM (geometry/surface_draw.h)
void NODEREFRESH();
void PARTREDRAW(const int& part);
void ALLPARTREDRAW();
// Palette entry n out of or into the tables; an entry outside the table is
// left alone (PALGET then gives 0, 0, 0).
void PALGET(const int& n, int* rgb);
void PALSET(const int& n, const int* rgb);
void SETROTCTRMODE(const int& flag);

// The depth range of what is visible in the view window (it only grows
// and stays symmetric: near = -far) and the view centre: the model point at
// the window centre and the middle of that range (depth 0 when nothing is
// visible). The points taken: nodes not hidden (status 10), the points of
// the lines of shown parts while lines are displayed and of the surfaces of
// shown parts while surfaces are displayed, inside the clipping box while
// it is active, whose projection lies inside the view window.
void compute_view_depth();
void VIEWRECENTER();  // the same

