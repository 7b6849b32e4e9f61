// The binder dialogs of die-face design: DFE > Binder (the binder type
// dialog), DFE > Binder Design... (the binder design dialog with its pages)
// and DFE > Multiple Binders..., with the mesh-size dialog they share.
#pragma once

// DFEMENUBNDNEWDLG: one undoable command ("BINDER DESIGN") around the
// binder design dialog.
void dfe_binder_new();
// DFEMENUBINDER: one undoable command ("BINDER DESIGN") around the binder
// type dialog.
void dfe_binder();
// DFEMENUMULTIBINDER: one undoable command ("BINDER DESIGN") around the
// multiple-binder dialog.
void dfe_multi_binder();

// The binder mesh-size dialog ("dfe_binder_meshsize.dlg"), modal. The two
// sizes are swapped first when max_size < min_size and shown with "%.2f".
// OK reads both inputs into the arguments and gives 1; Cancel gives 0 and
// leaves them as they were after the swap. A typed size of 0 or less is
// refused (message 104083) and the value the dialog opened with comes back.
int run_binder_mesh_size_dlg(float& max_size, float& min_size);
