// Installs the FLTK side of the auto-setup module's windows.
#pragma once

void install_setup_window_service();
// The curve canvas's drawing widget and the module's message box.
void install_curve_view_service();
