// The coordinate-system commands of the line and surface kernel: the
// command loop over the coordinate-system panel, the display of the stored
// systems and the pick of a system on the screen, and the flag that a
// definition chose the global system.
#pragma once

// 1 when the global system was chosen in the definition dialog; read by
// the line, mesh and node kernels that work in a chosen system.
extern int LCSGLOBAL;

// The coordinate-system command (Utilities menu).
void COSYSCMD();
// Stores the display flag of the stored systems (> 0 shown), rebuilds the
// node display and redraws.
void set_lcs_display(const int& value);
// The shown system whose origin lies nearest to the view position; 0 when
// none.
void nearest_lcs_on_screen(const float& x, const float& y, int& number);
