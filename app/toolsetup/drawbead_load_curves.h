// The draw-bead load-curve dialog of the tool set-up (see
// choose_bead_load_curves in base/questions.h).
#pragma once

namespace frame {
void choose_bead_load_curves(int& count, int* flags);
}

class Fl_Widget;
class Fl_Window;
// The dialog while it runs, else null, and its control of an id (for the
// tests that drive it).
Fl_Window* bead_load_curve_window();
Fl_Widget* bead_load_curve_control(const char* id);
