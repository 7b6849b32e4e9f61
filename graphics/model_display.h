// The model display: one graphics structure per part (its lines, surfaces
// and elements in the part's colours) and the node structure 2000, rebuilt
// as a whole (REDRAWMODEL), one part at a time (DRAWPART, REDRAWPART) or
// per result-animation frame (DRAWFRAMEMODEL); the part colouring and the
// node status codes the build leaves behind (0 used by no drawn element,
// 1 used, 2 dependent and 3 independent node of a rigid connection,
// 10 hidden). Kernel routines: every argument by reference.
#pragma once

#include "graphics/pen.h"
#include "model/store.h"

// 1 while a caller draws a batch and repaints itself; -1 otherwise (then a
// rebuild repaints at its end).
extern int NOREPAINT;
inline int& DRAWDEFER = NOREPAINT;  // older name of the same switch

void init_module_list();
void free_module_list();

void REDRAWMODEL();
void CALLREDRAW();
void BUILDPARTS();
void DRAWLINES(const int& count, int* linepk, float (*linexyz)[3]);
// Modes: 1 draw in the part colour, 0 highlight, -1 erase, 2 rebuild the
// part structure in its colour, 3 rebuild it highlighted. -1 while part
// drawing is suspended, else 1.
int DRAWPART(int* linepk, float (*linexyz)[3], int* nodeid, float (*nodxyz)[3],
             int (*elemrec)[ELEMREC_WORDS], const int& part, const int& mode);
void DRAWPART(const int& part, const int& mode);
void REDRAWPART(const int& part, const int& mode);
// Sets the five primitive colours (1521, 1522, 1524, 1525, 1526) to the
// colour of GATTR entry n (0 for n < 1), saving them first once.
void SETPARTCOLOR(const int& n);
void RESTORECOLOR();

// Result frames and the rebuild after part deletion.
void DRAWFRAMEMODEL(int* linepk, float (*linexyz)[3], int* nodeid, const float* framexyz,
                    int (*elemrec)[ELEMREC_WORDS]);
void REBUILDDISPLAY();
void SETSHADECOLOR(const int& part);
