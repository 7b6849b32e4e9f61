// Services of the quick setup, the curves and utilities and the tool
// set-up that the frame's kernel entry points and the model file manager
// call. Until its area is built, each one has a stand-in in
// standins_frame.cpp that says so and answers as cancelled.
#pragma once

#include <string>
#include <vector>

#include "analysis/curves/interval_curve.h"

// Quick setup: clears the quick-setup state flag.
void reset_quick_setup_flag();

// Curves and utilities.
void name_and_values_dlg(float* values, char* name, const int& name_length, float& value, int& flag);
void list_choice_dlg(const char* name, const char* items, int& choice, int& flag);
void edit_curve_table_dlg(int& count, float* x, float* y, const char* name, const int& name_length);
// The new-curve dialog: the typed name (8 characters) and number, the
// point count; the points go into the store slot behind the last curve.
// result 1 accepted, -1 cancelled.
void ask_new_curve(char* name, int& number, int& npt, int& result);
// The interval table of the d3plot output-interval curve: 1 OK (the rows
// changed in place), -1 cancel.
int interval_table_dialog(const std::vector<VelocityPoint>& table, std::vector<IntervalRow>& rows);

// Tool set-up: the modal curve dialogs; by-reference arguments are passed
// through unchanged.
void motion_curve_dlg(int& count, float* x, float* y, int& result);
void force_time_curve_dlg(int& count, float* x, float* y, int& result);
void fld_curve_dlg(int& count, float* x, float* y, int& result);
