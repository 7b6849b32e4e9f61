// Selection lists and highlight operations: the interactive selections of
// lines, surfaces, elements, nodes and parts that hand back a newly
// allocated index list, the highlight of a given list, and a few small
// entries for other dialogs (one typed value, a point pick, a model surface
// loaded into a NURBS record).
//
// An index list is a count and a new array of that many 1-based store
// indices (std::malloc), freed by the caller with std::free; a count of 0
// comes with no array.
#pragma once

struct NurbsSurface;

// Interactive selections with the highlight as feedback (IHILITE 1 while
// they run); each redraws at the end except pick_parts_list.
void pick_lines_list(int& count, int*& list);
void pick_surfs_list(int& count, int*& list);
void pick_elems_list(int& count, int*& list);
void pick_nodes_list(int& count, int*& list);
void pick_parts_list(int& count, int*& list);

// The line selection dialog: fills list (room for NLINE entries) and count;
// returns the dialog's result code.
int select_lines(int* list, int& count);
// A point from the point input (relative to `reference` when one is
// given): 1 with the point, -1 when the input was cancelled.
int pick_point(const float* reference, float* point);
// One value in the value-input dialog: type 0 integer, 1 real, 2 text (at
// most 23 characters, copied into `text` when the dialog ends with 1). -1
// without a dialog when the variable of the type is missing; otherwise
// the dialog's result.
int input_value(const char* title, const char* label, int* integer, float* real, char* text,
                int type);

// Highlight of a given list, one repaint at the end.
void highlight_parts(int count, const int* parts);
void highlight_lines(int count, const int* lines);
void highlight_surfs(int count, const int* surfs);
void highlight_elems(int count, const int* elems);
void highlight_node_marks(int count, const int* nodes);
// The elements in the highlight colour into whatever structure is open.
void draw_elems_highlighted(const int* elems, int count);

// Empties the check marks and ends the highlight; repaints.
void clear_marks_and_highlight();
// A point marker at p among the check marks; repaints.
void mark_check_point(const float* p);
// Rebuilds the listed parts from the last to the first; n 0 or below:
// every part except the current one, then the current part.
void rebuild_parts_list(int n, const int* parts);
// The node structure redrawn (DRAWNODES).
int draw_nodes_c();
// A new NURBS record of model surface n (init_nurbs_surf and
// load_db_surf_nurbs), or null when the load fails.
NurbsSurface* load_surf_nurbs_new(int n);
