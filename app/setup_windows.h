// Installs the FLTK side of the auto-setup module's windows.
#pragma once

void install_setup_window_service();
