// Questions the kernel asks the user: yes / no boxes, the plane dialog and
// the database file prompts. The frame installs its dialogs at start-up.
// Without them every question is answered as the safe refusal: No, Abort,
// Cancel, no file.
#pragma once

struct XYCurve;

// Answers: 1 Yes, 2 No, 3 Abort.
// Message `number` formatted with the argument text, asked as Yes / No /
// Abort; the answer comes back.
int ask_yes_no_abort_msg(int number, const char* arguments);
// Yes / No for a text that holds real line breaks (no conversion).
void ask_yes_no_always(int& answer, const char* text, int length);
// Kernel form of the Yes / No question of message `number`: text holds the
// blank-padded argument text of `length` characters; afterwards it receives
// the formatted message (with a zero byte) when that is shorter than length.
void ask_yes_no_msg_f(const int& number, int& answer, char* text, const int& length);
// Value-input dialog: the title up to its first zero or its length (a
// length of 256 or more only prints message 103960); labels of
// `label_length` characters, `count` fields with integer, float or text
// values (text fields of `text_length` characters, 24 used) by type (0
// integer, 1 float, 2 text); result 1 OK, 2 back, 3 cancel.
void ask_values_f(const char* title, const int& title_length, const char* labels,
                  const int& label_length, const int& count, int* ints, float* floats, char* texts,
                  const int& text_length, const int* types, int& result);
// The plane dialog: shows it and waits. OK: plane 1, 2 or 3 (X-Y, Y-Z, X-Z
// or the local U-V, V-W, U-W), the typed location and tolerance, status 1.
// Cancel: status -1, the other results unchanged.
void ask_plane(const int& local, float& tolerance, int& plane, float& location, int& status);
// The current database path into a blank-padded field of `length`; state 1
// when it fits, 0 otherwise.
void get_db_file_name_f(const char* prompt, char* path, const int& length, int& state);
// Loads a database file for the kernel: the result of the database reader,
// or -1 when the folder is not writable, the file cannot be opened or its
// folder cannot be entered.
int open_db_file_f(const char* path, const int& path_length);
// The name dialog of the kernel's interactive part creation: the button
// that ended it (2 cancel, 3 third button, 5-7 material, 8-10 property,
// anything else accept) and the typed name in name (8 characters, blank
// padded).
int run_create_part_dlg(char* name);
// The question whether to take the highlighted surface: 1 OK, 2 Cancel
// (or the close box), 3 Abort.
void ask_accept_surface(int& answer);
// The database statistics dialog on the counts of DBSTATCMD: 8 geometry
// counts, 9 model counts, 8 element counts by kind, 2 shell counts, 3 solid
// counts and two single figures. Without a frame nothing is shown.
void show_db_statistics(const int* geometry, const int* model, const int* kinds, const int* shells,
                        const int* solids, const int* first, const int* second);
// A local coordinate system from the user: the origin (3 floats) and the
// unit axes X, Y, Z (3 x 3 floats, axis after axis); state 1 defined, 3
// cancelled (the origin 0 and the identity axes then).
void define_lcs(float* origin, float* axes, int& state);
// Whether to take the coordinate system shown: 1 accept, 2 reject.
void ask_accept_lcs(int& answer);
// The panel of the coordinate-system command: one action code per call (5
// create, 6 delete, 9 copy, 8 modify, 3 activate, 7 list, 4 show or hide,
// 10 leave). Without a frame: 10.
void lcs_command_dialog(int& code);
// The pick panel of the coordinate-system selection. global in: -1 offers
// the global system; out after a cursor pick (answer 10): the system found
// (NEARESTLCS). mode in: 1 everything enabled, 2 only the cursor pick, the
// by-ID button and cancel; out: the answer (1 OK, -1 cancel, -2 undo, 3
// rectangle, 4 polygon, 6 global, 7 by ID, 10 cursor pick). Without a
// frame: -1.
void lcs_pick_dialog(int& global, int& mode);
// The file chooser of the configured style (title, result buffer of 1024
// bytes that may hold a proposed name, start folder buffer of 1024 bytes,
// filter text, mode 1 open, 2 save, 3 import, 4 export, -1 a choice): the
// chosen path in the result buffer and the chosen folder in the folder
// buffer; 1 accepted, 2 accepted through Import, 0 no name, -1 cancelled.
// Without a frame nothing is chosen (-1).
int choose_file_dialog(const char* title, char* result, char* folder, const char* filter, int mode);
// A file name starting in the database's folder (mode 1), in the folder of
// the last choice (mode 2) or anywhere: mode becomes 1 with the path in
// FILEPATH, or 0. Without a frame nothing is chosen.
void choose_file_last_dir(const char* title, const char* filter, int& mode);
// The list dialog over the load-curve store: flags[0..299] get 1 for each
// selected store position (all cleared first), count the number selected.
// mode -1 titles it "List Curve", any other mode "Select Curve"; multiple 1
// allows several rows and the all button. Without a frame nothing is
// selected.
void select_load_curves(int& count, int* flags, const int& mode, const int& multiple);
// The category dialog of a CAD import on the category file that the
// translator wrote: 1 when the user pressed OK (the file holds his
// choice), 0 when he cancelled or the file does not read as a category
// file. Without a frame nothing is chosen (0) and the file stays as it is.
int select_categories(const char* path);
// The export options dialog of the FE writers ("Write Nastran File" when
// state is 1 on entry, "Write Dyna3d File" otherwise): "Write Active Part
// Only" (initially on) and a text ("Analysis Title", or "Termination Time"
// which must read as a real above 0 and goes to value). OK: active 1 when
// the check button is on, else 2; the text cut or blank padded to length;
// state 1. Cancel: state -1. Without a frame: cancelled.
void ask_export_options_f(int& active, float& value, char* text, const int& length, int& state);
// The boundary check of surface meshing: shows the gap tolerance and waits
// for OK (answer 1), Redo (2) or Cancel or the close box (3); each button
// only when its flag is not 0. On OK and Redo the typed value comes back in
// tolerance; on Cancel it stays. Without a frame: 3.
void ask_boundary_check(int& answer, float& tolerance, const int& ok, const int& redo, const int& cancel);
// One turn of the surface mesh dialog of the stored kind (MESHDLGKIND: 1
// tool, 2 part, 3 triangle mesh): shows it with the action of the previous
// turn (0 select surfaces, 1 selected or failed, 3 a mesh on screen to
// accept, 4 accepted, 5 rejected, 6 boundary shown) and waits for a button;
// the action and mesh type of the button come back with the typed values
// (tool mesh: maximum size, minimum size, chordal deviation, angle;
// triangle mesh: the size in the first and the gap tolerance) and the part
// choice (1 each surface's part, 2 the current part). Without a frame the
// dialog is left at once (action 11).
void SURFMESHDLG(float& first, float& second, float& third, float& fourth, float& gap, int& part_choice,
                 int& action, int& type);
// The draw-bead force prediction dialog on the 23 parameters: ok 1 with
// the edited parameters and the bead type's number of bends (8, 6 or 4),
// 0 when cancelled (nothing written). Without a frame: cancelled.
void ask_drawbead_parameters(int& ok, int& bends, float* parameters);
// The draw-bead load-curve dialog: flags[0..299] get 1 for each selected
// store position (all cleared first), count the number selected. Without
// a frame nothing is selected.
void choose_bead_load_curves(int& count, int* flags);
// The new-curve dialog: the typed number (offered in number) and name (8
// characters, blank padded) and the point count; the points are written
// into the load-curve store's slot behind its last curve. result 1
// accepted, -1 cancelled. Without a frame: cancelled.
void ask_new_curve(char* name, int& number, int& npt, int& result);
// The point editor of a curve while its graph is shown: the table of the
// count points of x and y (at most 500 values each), titled by the name;
// OK writes the edited points back. Without a frame nothing changes.
void edit_curve_table_dlg(int& count, float* x, float* y, const char* name, const int& name_length);
// The table of the d3plot output-interval curve over the velocity table
// (n rows of time, velocity, distance) and the interval rows (d rows of
// time, interval, distance; changed in place on OK): 1 OK, -1 cancel.
// Without a frame: cancelled.
int interval_table_dialog(const double* table, const int& n, double* rows, const int& d);
// The XY-plot control panel beside the graph just shown; returns when it is
// closed. Without a frame nothing is shown.
void run_xy_plot_panel();
// The curve-picking dialog of the XY plots: up to the number of all curves
// written to picked in pick order, the count returned (0 aborted). wanted
// above 0 ends the dialog after that many picks, 0 takes any number, below
// 0 lists the curves outside the current graph. Without a frame: 0.
int select_plot_curves(XYCurve** picked, int wanted);
// One pick in the graph: state 0 with the point (view pixels, y from the
// bottom), 4 done, 3 exit. Without a frame: 3.
void await_graph_pick(int& state, float& x, float& y);

// The mesh quality summary window of the 20-word statistics record of a
// quality check (elements, quads, triangles, failing ones, then the count
// of each criterion); returns when it is closed. Without a frame nothing
// is shown.
void show_mesh_quality_summary(const int* stats);
// The table editor (edit_table_dlg) on `rows` editable real rows: the
// title (28 characters), labels of 36 characters each and one value per
// row, edited in place. answer 1 OK, 0 cancelled (values unchanged).
void edit_real_table(const char* title, const char* labels, const int& rows, float* values, int& answer);
// edit_table_f of base/param_table_block.h goes through the slot
// edit_param_table (without a frame: cancelled).
// The material parameter dialog ("mattable.dlg") on the shared parameter
// table (base/param_table_block.h) as a material page filled it: ok 1 for
// OK (the shown values, the name text and the forming-limit row 98 written
// back), 0 for Cancel. Without a frame: 0.
void edit_mat_table_f(int& ok);
// The material chooser: material in, the record to preselect (0 none);
// out, the record chosen (0 none). Without a frame it stays as it is.
void choose_material(int& material);

// The routines above go through this table; each slot starts at a default
// that is safe without a frame, and reset_question_service() puts them all back.
struct QuestionService {
  int (*ask_yes_no_abort_msg)(int, const char*);
  void (*ask_yes_no_always)(int&, const char*, int);
  void (*ask_yes_no_msg_f)(const int&, int&, char*, const int&);
  void (*ask_values_f)(const char*, const int&, const char*, const int&, const int&, int*, float*,
                       char*, const int&, const int*, int&);
  void (*ask_plane)(const int&, float&, int&, float&, int&);
  void (*get_db_file_name_f)(const char*, char*, const int&, int&);
  int (*open_db_file_f)(const char*, const int&);
  int (*run_create_part_dlg)(char*);
  void (*ask_accept_surface)(int&);
  void (*show_db_statistics)(const int*, const int*, const int*, const int*, const int*, const int*,
                             const int*);
  void (*define_lcs)(float*, float*, int&);
  void (*ask_accept_lcs)(int&);
  void (*lcs_command_dialog)(int&);
  void (*lcs_pick_dialog)(int&, int&);
  int (*choose_file_dialog)(const char*, char*, char*, const char*, int);
  void (*choose_file_last_dir)(const char*, const char*, int&);
  int (*select_categories)(const char*);
  void (*ask_export_options_f)(int&, float&, char*, const int&, int&);
  void (*ask_boundary_check)(int&, float&, const int&, const int&, const int&);
  void (*select_load_curves)(int&, int*, const int&, const int&);
  void (*surf_mesh_dlg)(float&, float&, float&, float&, float&, int&, int&, int&);
  void (*ask_drawbead_parameters)(int&, int&, float*);
  void (*choose_bead_load_curves)(int&, int*);
  void (*show_mesh_quality_summary)(const int*);
  void (*ask_new_curve)(char*, int&, int&, int&);
  void (*edit_curve_table_dlg)(int&, float*, float*, const char*, const int&);
  int (*interval_table_dialog)(const double*, const int&, double*, const int&);
  void (*edit_real_table)(const char*, const char*, const int&, float*, int&);
  void (*edit_param_table)(int&, const int&, int&);
  void (*run_xy_plot_panel)();
  int (*select_plot_curves)(XYCurve**, int);
  void (*await_graph_pick)(int&, float&, float&);
  void (*edit_mat_table_f)(int&);
  void (*choose_material)(int&);
};
extern QuestionService QUESTIONSVC;
void reset_question_service();
