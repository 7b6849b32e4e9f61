// Option > Mesh Control... ("setup_meshcontrol.dlg"): shows the mesh control
// switches (analysis/toolsetup/mesh_control.h), lets the user change them
// and stores them on OK; Reset puts the controls back to the defaults and
// Cancel stores nothing. One dialog at a time, run modally by its handler.
#pragma once

struct DialogLayout;

// The handler of Option > Mesh Control...; returns when the dialog closes.
void open_mesh_control();

// The open dialog's layout (its controls by id), null when it is closed.
DialogLayout* mesh_control_layout();
