// What the die preparation dialog takes from the double attach and the
// tipping of the die, which have their own code (the tipping a stand-in
// in standins_die_prep.cpp until it is built).
#pragma once

// A control of the double attach (type buttons, part selection, key
// curves, apply, remove, undo).
void run_double_attach_control();
// Entering the Tipping page, and any of its controls.
void enter_tipping_page();
void run_tipping_control();
