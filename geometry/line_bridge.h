// The line bridge command and the small interactive picks of the line
// tools: two points on two lines, one line, the item of a point list
// nearest to the cursor, and a direction arrow in the check marks.
#pragma once

struct DynArray;

// Joins two picked lines by the cubic through the points of both, stored
// as new lines of the first line's part; repeats until a pick is cancelled.
void bridge_lines_cmd();
// Two picks of a point on a line (screen menu 40036): lines[k] and
// points[k] (line-point indices). 2 when both were made, -1 when cancelled.
int pick_two_line_pts(int* lines, int* points);
// One line by the line selection: 0 with the line, the index of its
// second point, of its last point and its part; -1 when none was chosen.
int pick_one_line(int& line, int& second, int& last, int& part);
// The item of the x, y, z double lists nearest to the cursor on the
// screen (pick menu 39): 0 with the point and values[i]; -1 otherwise.
int pick_nearest_list_pt(const DynArray* x, const DynArray* y, const DynArray* z, double* point,
                         double& value, const double* values);
// A direction arrow 56 pixels long (times |direction|) from `base` in the
// check-mark structure.
void draw_dir_arrow(const double* direction, const double* base);
