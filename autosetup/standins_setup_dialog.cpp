// Stand-in for the dialog framework of the auto-setup module: no window is
// made yet, so ending a dialog only records how it ended.
#include "autosetup/setup_dialog.h"

void end_dialog(CgDialog& dialog, int result) {
  dialog.result = result;
  dialog.done = 1;
}
