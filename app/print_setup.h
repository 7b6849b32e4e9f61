// File, Print Setup: the printer settings in the dialog
// "file_printsetup.dlg". The dialog edits a copy of the settings; OK takes
// it over, Cancel drops it. The paper last chosen or shown is the paper
// that File Print gives the printer, also after a Cancel.
#pragma once

void file_print_setup();
