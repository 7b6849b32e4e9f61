// The grid settings dialog of the work plane ("gui_grid_setting.dlg"): the
// frame (global, a local coordinate system or the view), the plane, the
// range and the spacing.
#pragma once

// Runs the dialog until OK (after its checks) or Cancel.
void run_grid_settings();
