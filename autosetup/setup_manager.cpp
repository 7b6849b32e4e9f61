// The auto-setup module's entry from the menu: with no setup document the
// new-simulation dialog asks what to set up first.
#include "autosetup/autosetup.h"
#include "autosetup/framework/ce_object.h"
#include "autosetup/new_simulation.h"

void auto_setup_main() { run_setup_main_dialog(); }

void run_setup_main_dialog() {
  register_setup_classes();
  CgNewSml dialog;
  if (run_dialog_modal(dialog) != 1) return;
  // The document is made from the settings the dialog stored.
  create_simulation();
}
