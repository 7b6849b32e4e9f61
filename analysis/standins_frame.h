// Services of the quick setup, the curves and utilities and the tool
// set-up that the frame's kernel entry points and the model file manager
// call. Until its area is built, each one has a stand-in in
// standins_frame.cpp that says so and answers as cancelled.
#pragma once

// Quick setup: clears the quick-setup state flag.
void reset_quick_setup_flag();

// Curves and utilities.
void name_and_values_dlg(float* values, char* name, const int& name_length, float& value, int& flag);
void list_choice_dlg(const char* name, const char* items, int& choice, int& flag);

// Tool set-up: the modal curve dialogs; by-reference arguments are passed
// through unchanged.
void motion_curve_dlg(int& count, float* x, float* y, int& result);
void force_time_curve_dlg(int& count, float* x, float* y, int& result);
void fld_curve_dlg(int& count, float* x, float* y, int& result);
