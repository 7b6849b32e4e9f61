// Entry points by which the kernel routines reach dialogs and services of
// the frame: each takes its arguments by reference, turns a blank-padded
// text field into a zero-terminated text where needed, raises the busy flag
// around modal work and calls the dialog or service. The curve editor loop
// and the database loader of the kernel live here as well.
#pragma once

#include "base/questions.h"

// Number of the last message that an entry point printed (0 none).
extern int KENTRYMSG;

// The value-input dialog of the kernels, ask_values_f: base/questions.h.
// Test driver of the value dialog: while set, ask_values_f hands it the
// title (as shown), the 24-character labels, the count, the values and the
// types instead of showing the dialog; it returns 1 when it answered
// (values and result written). Tests set it; the program never does.
using ValueDialogDriver = int (*)(const char* title, const char* labels, int count, int* ints,
                                  float* floats, char* texts, const int* types, int& result);
extern ValueDialogDriver VALUEDRIVER;

// Shows a curve of `count` points in a graph and lets the user edit it
// through screen menu 1000955. accepted 1 with the points copied back, or
// 0 when cancelled. result >= 0 becomes the curve's identifier. At most
// EDITCURVE_MAX points are taken (more: message 109174, accepted 0).
constexpr int EDITCURVE_MAX = 500;
void edit_curve_f(int& count, float* x, float* y, const int& result, const char* name,
                  const int& name_length, const char* title, const int& title_length,
                  const char* xlabel, const int& xlabel_length, const char* ylabel,
                  const int& ylabel_length, int& accepted);

// Makes `path` (a blank-padded field) the working folder; result and return
// value 0 on success, -1 on failure.
int change_dir_f(const char* path, const int& path_length, int& result);

// open_db_file_f, the kernel's database loader: base/questions.h.

// Forwarders that drop the hidden length of a text argument.
void input_value_f(float* values, char* name, const int& name_length, float& value, int& flag,
                   int hidden_length = 0);
void edit_motion_curve_f(int& count, float* x, float* y, int& result);
void edit_force_time_curve_f(int& count, float* x, float* y, int& result);
void choose_from_list_f(const char* name, const char* items, int& choice, int& flag,
                        int name_hidden = 0, int items_hidden = 0);
void edit_fld_curve_f(int& count, float* x, float* y, int& result);

// Stubs of the older window system and of hooks of the database writer.
void show_prompt_f();
void model_init_hook();
void db_save_hook1();
void db_save_hook2();
int export_hook();
