// The die-face entries of the die preparation: the DFE > Preparation...
// command and the tool mesh that its dialog runs.
#pragma once

// DFEMENUPREPARATION: one undoable command ("DFE:Preparation") around the
// die preparation dialog, the other modules' menus locked meanwhile.
void dfe_preparation_cmd();
// "DFE:TOOL MESH": the surface mesh driver in part mesh mode.
void dfe_tool_mesh_cmd();
// Builds the die preparation dialog, runs it until it is left, destroys it.
void run_die_prep_dlg();
