// Small dialogs that kernel routines open for one answer in the middle of
// their work: the boundary display options of the model check, the options
// of the NASTRAN and DYNA3D deck writers, and the new part name. Arguments
// by reference; texts are blank padded with an explicit length.
#pragma once

class DialogWindow;

// name: the caller's part name (blank padded, name_length characters).
// result: -1 Cancel, 0 single surface, 1 multiple surfaces, 2 and 3 the
// same with plot elements into the part typed (its name over the first
// characters of name).
void boundary_display_dlg(char* name, const int& name_length, int& result);

// kind in: 1 NASTRAN, other DYNA3D; out: 1 OK, -1 Cancel. active: 1 write
// the active part only, 2 not. text: the typed title or time (72
// characters, blank padded) when the input was not empty. value: the
// termination time (DYNA3D).
void deck_title_dlg(int& active, float& value, char* text, const int& text_length, int& kind);

// The new part name dialog: result its code (1 OK, 2 Back, 3 Cancel, 6
// material, 9 property; 3 when it cannot be built); name the first 8
// characters of the typed name, blank padded to 8 (at most name_length).
void ask_new_part_name_f(char* name, const int& name_length, int& result);

// The dialog window that is open, null when none (for tests).
DialogWindow* small_dialog_window();
