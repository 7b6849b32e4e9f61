// The model file manager: starts a model (0 open, 1 new, 8 restart) after
// emptying the whole model workspace, or removes the model's scratch files
// at the end of the program (14).
#pragma once

enum FmgrCommand { FMGR_OPEN = 0, FMGR_NEW = 1, FMGR_RESTART = 8, FMGR_END = 14 };

// draw_type 0..4 ("draw type" setting minus one) and unit_system 0..3
// ("unit system" setting minus one) for a new model; 0 and 0 otherwise.
void FMGRCMD(const int& command, const int& draw_type, const int& unit_system);

// The model store part of the workspace reset: every counter and used
// count to 0, the per-part material, section and kind rows cleared, the
// set tables and grouped element lists emptied.
void reset_model_store();
// The whole workspace reset of a new, opened or restarted model: view,
// graphics structures, display state, the store and the kernel tables.
void reset_model_workspace();

// Kernel words that the reset sets.
extern char KTEXT20A[20], KTEXT20B[20];  // two 20-character kernel texts
extern float VIEWZOOM;                   // zoom factor of the view window
extern int HILITEFLAGS;                  // highlight flags
extern int COLTAB500[500];               // part colour cycle, entry k = NEWPARTCOL(k)
// Shaded display: the switch (-1 off, 1 on) and its companion words; word
// 1 is the shading mode word. The start values are -1, -1, 0, 0, -1, 0, 1.
extern int SHADEWORDS[7];
