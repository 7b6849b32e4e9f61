// UNFOLD FLANGE: the user picks the flange surfaces; the base surfaces and
// the unfold line (their common edge) are found and shown for acceptance,
// the bent angle is asked, and the developed length of the flange is
// measured at every point of its free edge on scratch meshes before the
// unfolded surfaces are built.
#pragma once

// The command itself (runs on the GUI thread; picks, menus and dialogs run
// their own loops inside it).
void unfold_flange_command();

// The unfolded surfaces from the measured flange (see unfold_free_edge.h);
// sets `again` when the user asks for the next flange.
struct UnfoldFlangeState;
void unfold_flange(UnfoldFlangeState& st, float bent_angle, int& again);
