// Stand-in for mesh segmentation and the die-face tools until that subsystem is built.
#pragma once

// Menu commands.
void dfe_accessory();
void bse_preparation();
void bse_development();
void dfe_preparation();
void dfe_binder();
void dfe_multi_binder();
void dfe_addendum();
void dfe_modification();
void new_development();

// SURFACE page commands of the die-face tools, each a whole command with
// its own help code and undo level: mesh to surface and the surface check.
void mesh_to_surface_cmd();
void surface_check_cmd();
// The surface editing's extend-surface dialog.
void run_surface_extend();
