// Shared steps of the line commands: line ranges, room in the line tables,
// the current part of new lines, the new line entry and its drawing.
#pragma once

// First and last point index and part of line l (1..NLINE).
int line_first(int l);
int line_last(int l);
int line_part_of(int l);
// True when the line table takes `lines` more lines and the point table
// `points` more points; otherwise, with the bell when `bell`, message 102046
// (lines) or 101985 (points) and false.
bool line_room(int lines, int points, bool bell);
// The current part of a command that makes lines: outside 1..NPART the bell
// and message 100413 (false); a hidden part asks question 104257 (yes shows
// it, no gives message 100288) and the command goes on.
bool line_current_part();
// Enters the points NLPT-n+1..NLPT already appended as a new line of part
// p: ID MAXLID + 1, LINEPK = NLPT x 1000 + p. Returns the line.
int enter_new_line(int p);
// Appends n points (3 floats each) behind NLPT; false when they do not fit
// (nothing appended, no message).
bool append_points(const float* points, int n);
// Draws points first..last of LINEXYZ in the colour of part p into the
// part's graphics structure 1000 + p and redraws.
void draw_line_into_part(int p, int first, int last);
// Yes when the default "closed line option" is set and begins with "yes".
bool closed_line_option();
// The value dialog with one float field: result 1 OK, 2 back, 3 cancel.
int ask_one_float(const char* title, const char* label, float& value);
// The value dialog with one integer field.
int ask_one_int(const char* title, const char* label, int& value);
// The value dialog with one text field of `length` characters (at most
// 23), blank padded in and out.
int ask_one_text(const char* title, const char* label, char* text, int length);
// A number right-aligned in w characters with d decimals; asterisks when it
// does not fit.
void fixed_field(char* out, float value, int w, int d);
