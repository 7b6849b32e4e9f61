// Hidden-surface drawing of a result frame: the frame's elements compiled
// into the frame's part structures under depth buffering, or the shells of
// the shown parts drawn back to front. KESTROVA_HLHSR chooses each time:
// depth buffering when its first three characters are "YES" or "yes".
#pragma once

#include "model/store.h"

// elements: the element records; positions: the frame's node positions
// (3 floats per node, node indices from 1); the third argument is not read.
void draw_result_hidden(const int (*elements)[ELEMREC_WORDS], const float (*positions)[3],
                        const void* unused);
