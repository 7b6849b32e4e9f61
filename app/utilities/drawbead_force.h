// The draw-bead force prediction dialog: the bead type and the 23
// parameters of the prediction, filled by the draw-bead code with its
// defaults and read back after OK.
#pragma once

#include "base/questions.h"

constexpr int DRAWBEAD_PARAMS = 23;

// ok: 1 OK, 0 cancelled. type: the bead type code (8, 6 or 4) and the
// parameters are written only on OK.
// The dialog itself; the program reaches it through base/questions.h.
namespace frame {
void ask_drawbead_parameters(int& ok, int& type, float* parameters);
}
