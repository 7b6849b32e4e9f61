// The draw-bead settings that the draw-bead mode of the table dialog shows
// beside a draw-bead property (BEADTABLEMODE, base/param_table_block.h),
// until the draw-bead subsystem that owns them is built.
#pragma once

// FULLLOCK 1 when the beads run with the full-lock force, the full-lock
// force and the current estimate.
extern int FULLLOCK;
extern float FULLLOCKFORCE;
extern float LOCKFORCEDEFAULT;
// Computes the full-lock force estimate, stores it in LOCKFORCEDEFAULT and
// returns it.
float default_lock_force();
