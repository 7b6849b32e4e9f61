// Reversal of a shell element's normal.
#pragma once

#include "model/store.h"

// Swaps the element's nodes 1 and 2 and, with four nodes, 3 and 4 (a
// triangle: 1 and 2 only), which reverses its normal.
void FLIPELEM(int (*elemrec)[ELEMREC_WORDS], const int& element, const int& nnode);
