// The model file manager: starts a model (0 open, 1 new, 8 restart) after
// emptying the whole model workspace, or removes the model's scratch files
// at the end of the program (14).
#pragma once

enum FmgrCommand { FMGR_OPEN = 0, FMGR_NEW = 1, FMGR_RESTART = 8, FMGR_END = 14 };

void FMGRCMD(const int& command, const int& draw_type, const int& unit_system);

// The model store part of the workspace reset: every counter and used
// count to 0, the per-part material, section and kind rows cleared, the
// set tables and grouped element lists emptied.
void reset_model_store();
