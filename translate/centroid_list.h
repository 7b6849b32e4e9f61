// The centroids of the live shell elements, for readers that look elements
// up by position.
#pragma once

#include "model/store.h"

// Fills the first half of the 6,000,000-word work buffer with the centroid
// (x, y, z) of every live shell element (ID above 0, part above 0, type 4,
// at least one node) in index order, IWORK(j) with the element index of
// entry j, and count with their number. With the work buffer not allocated
// nothing changes. The first argument is not used.
void SHELLCENTROIDS(const void* unused, const float (*xyz)[3], const int (*records)[ELEMREC_WORDS],
                    int& count);
