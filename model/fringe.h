// Fringe (colour band) and contour-line display of a scalar quantity over
// the shell and solid elements of the shown parts. The quantity is given per
// node (FRINGENODVAL with FRINGENODFLAG) or per element (the third quarter
// of WORK4M the flags, the fourth the values, by the element's position in
// the result list). Display option 5 chooses the kind: 1 and 4 nodal bands,
// 2 element values, 3 zones, any other value the plain part colours.
#pragma once

#include "model/store.h"

constexpr int CONTOUR_LEVEL_MAX = 238;
constexpr int CONTOUR_SEG_MAX = 250000;

extern float FRINGENODVAL[NODE_SLOTS + 1];
extern int FRINGENODFLAG[NODE_SLOTS + 1];  // 0: the node has no value
extern int NCONTLEV;                         // global level count
extern float CONTLEV[CONTOUR_LEVEL_MAX + 2];  // levels L(1..n), falling
extern int CONTSTATE;  // 1 or 2: values below the minimum have their own band
extern int BANDCOL[CONTOUR_LEVEL_MAX + 2];   // band colour table, filled by the legend
extern int FRINGEEXPORT;  // 1: every painted polygon is written to LUNAUX
extern int NODXYZSAVED;   // 1 while the undeformed coordinates wait on LUNTEM
extern int FRINGERESTCOL; // 1: the part colours are restored after the display

// Contour-line segments: end points and level, sorted by level after drawing.
struct ContourSeg {
  float a[3], b[3];
  float level;
};
extern int NCONTSEG;
extern ContourSeg CONTSEG[CONTOUR_SEG_MAX];

// Fills levels(1..) (levels[0] is L(1)) from n, the maximum and the minimum;
// returns the count of levels used in `count` and as the result. n outside
// 2..238 becomes 10 (and NCONTLEV 10).
int CONTOURLEVELS(int& n, const float& maximum, const float& minimum, int& count, float* levels);

void FRINGEPLOT(int n, const float& maximum, const float& minimum);
// Paints element `e`; -1 when the clipping box hides it, else 0.
int FRINGEELEM(const int& e, const int (*records)[ELEMREC_WORDS], const float (*xyz)[3],
               const int& n, const float* levels);
// Bands of one element polygon of k = 3 or 4 corners from its corner values.
void FRINGEPOLY(const int& e, const float (*xyz)[3], const int& n, const float* levels);
// Iso-lines of the nodal quantity on the shells of the shown parts; mark1
// and mark2 (node indices, 0 none) are marked with a star and a symbol.
void CONTOURLINES(int n, const float& maximum, const float& minimum, const int& mark1 = 0,
                  const int& mark2 = 0);
// Reads NNODE node coordinates back from LUNTEM (records of at most 20,000
// points); a failing read stops.
void RESTNODEXYZ(float (*xyz)[3]);

// Position in the result list of element e (1..NELEM), or below 1.
int fringe_result_position(int e);
