// Commands of the LINE/POINT page not built yet.
#pragma once

void run_curve_length_dialog();
void run_line_edit_dialog();
void open_combine_line_dialog();
void edit_line_cmd();
void run_respace_line_form();
void run_line_offset();
