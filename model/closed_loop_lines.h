// Closed-loop line selection: the interactive line selection (SELLINES)
// that ends by itself as soon as the single lines picked close an outline.
#pragma once

#include "model/store.h"

// Largest distance at which the two free ends of the chosen lines count as
// one point.
constexpr float LINE_LOOP_TOL = 0.01f;

// Same arguments as SELLINES; on return list holds the chosen lines (store
// indices) in the order chosen and count their number (0 on Cancel). The
// line dialog with Chain Line is always opened in full mode. Each time a
// single line is added the chosen lines are tested: once they close a
// loop the dialog is closed and the call returns as after Done. Lines
// added by the other operations never end the selection by themselves.
void SELLINESLOOP(const int* linepk, const float (*linexyz)[3], const int* nodeid,
                  const float (*nodxyz)[3], const int (*elemrec)[ELEMREC_WORDS], int& count,
                  int* list);
