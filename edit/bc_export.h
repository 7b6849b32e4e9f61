// The BOUNDARY CONDITION page of the preprocess commands and its export of
// one kind of boundary condition to a text file.
#pragma once

// Asks which kind to export (loads, constraints, initial velocities,
// rigid-body stoppers), refuses a kind the model does not hold, asks for
// the output file and writes the kind's keyword cards into it.
void bc_export_command();
// The page's dialogs.
void open_load_set_dialog();
void open_spc_set_dialog();
void open_velocity_set_dialog();
void open_stopper_dialog();
