// Stand-ins for the services behind the extra rows of the section cards'
// parameter table until their owners are built: the flag that the section
// card pages raise around the table dialog, the draw-bead chooser of the
// tool set-up, and the draw bead's full-lock force.
#pragma once

// 1 while a section card page runs the create-table dialog: the table's
// last two rows are not shown, row 8 gets a draw-bead chooser and a
// "Full Lock Force" line follows it.
extern int TABLEEXTRA;

// The draw-bead chooser: result the number of entries, list (300 int32,
// cleared first) 1 for the chosen entry.
void choose_bead_entry(int& result, int* list);

// Draw-bead data: FULLLOCK 1 when the full-lock force is used, the stored
// full-lock force and the current default force.
extern int FULLLOCK;
extern float FULLLOCKFORCE;
extern float LOCKFORCEDEFAULT;
// Computes the default full-lock force of the current draw bead, stores it
// in LOCKFORCEDEFAULT and returns it.
float default_lock_force();
