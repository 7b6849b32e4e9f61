// The draw-bead load-curve dialog of the tool set-up (see
// choose_bead_load_curves in base/questions.h).
#pragma once

namespace frame {
void choose_bead_load_curves(int& count, int* flags);
}

class Fl_Window;
// The dialog while it runs, else null (for the tests that drive it).
Fl_Window* bead_load_curve_window();
