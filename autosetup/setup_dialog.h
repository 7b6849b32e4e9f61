// The dialog part of the auto-setup windows that the new-simulation
// dialog uses: its screen position and how its modal run ends.
#pragma once

struct CgDialog {
  int x = 0;
  int y = 110;
  int result = 0;           // the code the modal run returns
  int done = 0;             // 1 once the run is to end
  int refresh_pending = 0;
};

// Stores the result code and ends the dialog's modal run.
void end_dialog(CgDialog& dialog, int result);
