// The draw-bead property page: the parameters of a draw-bead property
// (type 33) on the table dialog in its draw-bead mode.
#pragma once

// index is not used; name 8 characters; kind the property type (33 after a
// new property is filled); title 80 characters (the first 8 follow the
// name); values the 100 words of the property. flag -1 for a new
// property, 1 for an edit; on return the dialog's answer (0 cancelled).
// The caller that created the property removes it when the answer is 0.
void DRAWBEADPAGE(const int& index, char* name, int& kind, char* title, float* values, int& flag);
