// Services of other areas that the model display calls and the display
// settings they keep. Until their owners are built, each has a stand-in
// in standins_display.cpp.
#pragma once

#include "model/store.h"

// Result display: 1 once result frames are built and drawn by it.
extern int FRAMESDRAWN;

// Component drawings rebuilt by their owners at the end of a model redraw.
void redraw_profiles();
void redraw_addenda();
void redraw_ctrl_curves();
void redraw_dfe_parts();
void draw_beads();
// Result display: re-assembles the current frame from the part structures.
void rebuild_frame_structures();

// Contact-interface drawing: draws nothing and writes its trace line on
// the console (the named stubs of edit/name_stubs.cpp).
void DRAWIFA(...);
// Material colours (the section colours are the property table's,
// analysis/materials/property_table.h).
void SETMATCOLOR(const int& m);
// Three-point curve: 13 points through a, b, c; status -1 when the chords
// are too short.
void CURVE3PT(const float* a, const float* b, const float* c, float* out, int& status);
// Draw-bead node chain of one element.
void DRAWBEADCHAIN(const int* nodes, const float (*xyz)[3], const int& n, const int& colour,
                   const int& kind);
// Result display colour of a fill colour index, and the mirrored polygons
// of its symmetry display.
void set_result_colour(const int& c);
void fill_poly_mirrored(const int& n, const float* points);
void outline_poly_mirrored(const int& n, const float* points);
// Surface boundary as closed point loops (x, y, z), the cumulative last
// point index of each loop and the loop count; capacity in points.
void SURFBDYPTS(const int& s, float* x, float* y, float* z, int* ends, int& nloops,
                const int& capacity);

// Display settings kept by the model store and the display commands.
extern int KEEPSTRUCT;    // 1: the rebuild keeps and reopens the part structures
extern int INTFMODE;      // contact-interface display mode
extern int PARTDRAWON;    // -1 while part drawing is suspended
extern int CHKOPEN;       // 1 while the check-mark structure is open
extern int DECKKIND;      // 2 normally, 3 after an ABAQUS input file
extern int COLBYMAT, COLBYSEC, MATCOLON, SECCOLON;
extern int BEAMCOLMODE;
extern int PARTBEAMCOL[PART_SLOTS + 1];
extern int SURFSTYLE;
extern int TYPESHOWN[100];  // by element type code: 1 displayed
extern int EDGEPARTCOL;
extern int SOLIDSHADE;
extern int NORMALSCOPE;
extern int CLIPRECORD;      // result display records per-element clip flags
extern int* ELEMCLIPFLAG;   // per element (1-based) when recorded
