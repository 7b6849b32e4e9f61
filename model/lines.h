// Access layer on the line table: line i owns the points after the last
// point of line i-1 up to IDIV1000(LINEPK[i]); its part is IMOD1000 of it
// (0 deleted). Point lists are consecutive x, y, z floats.
#pragma once

struct DynArray;

int get_line_part(int a);
int get_line_part2(int a);
// A part index above LINE_PART_LIMIT does not fit LINEPK (last point x 1000
// + part): set_line_part and add_line refuse it with message 109007.
constexpr int LINE_PART_LIMIT = 999;
void set_line_part(int a, int part);
int get_line_id(int a);
int find_line_by_id(int id);
int set_line_count(int n);
int get_line_pt_total();
int set_line_pt_total(int n);
int get_line_pt_count(int a);
int get_line_pt_range(int a, int& first, int& last);
int get_line_pt_range2(int a, int& first, int& last);
int get_line_pt_xyz(int i, float* out);
void get_line_end_pts(int a, float* first, float* last);
int copy_line_pts(int a, float* out);
int set_line_pts(int a, const float* points);
int get_line_length(int a, float& length);
void reverse_line(int a);
int count_part_lines(int p);
int list_part_lines(DynArray* list, int p);
// Appends a line of n points to part p: the new NLINE, or -1 (message
// 102046 when the line table is full, 101985 when the points do not fit,
// 109007 for part 1000; no message for n <= 0 or a part outside 1..NPART). A draw mode above 0
// then draws the line (see draw_added_line in model/lines_display.h).
int add_line(int p, int n, const float* points, int draw_mode);
// Marks line a deleted (part 0); compacts the line table when `compact` is
// not 0.
void delete_line(int a, int compact);
// Marks every listed line of 1..NLINE deleted; compacts the line table when
// the list is not empty and `compact` is 1.
void delete_line_list(const DynArray* list, int compact);
// Deletes every line of part p (1..NPART), compacts the line table and
// redraws; nothing when the part has no lines.
void delete_part_lines(int p);
// Removes the lines marked deleted (part 0) and closes the gaps in the line
// and point tables (COMPACTLINES).
void compact_lines();
// Lines whose part is shown. count_shown_lines gives 0 after the bell and
// message 100412 when there are no lines, 101990 when none is shown.
// list_shown_lines appends them (-1 for a null list, 0 while lines are not
// displayed) and returns their number.
int count_shown_lines();
int list_shown_lines(DynArray* list);
void chain_part_lines(const int& a, int* out, int& count);
// Lets the user choose exactly one line with the line selection (menus
// locked, single-pick mode). status 1 and the line; 0 and line -1 when none
// was chosen (message 100929); 2 and line -1 when several were (101097).
void select_one_line(int& line, int& status);
// Screen menu 40036: a point on an existing line (status 1, the line and
// the point index; -2 when the pick found none), a new line (status 2, line
// NLINE and value NLPT; -2 when none was made), the menu's third entry
// (status -1), anything else status 0.
void pick_line_point_menu(int& line, int& value, int& status);
