// The part summary window: a small modal window, titled with the part's
// name, listing what one part holds (lines, surfaces, elements by kind
// with their ID range, nodes with theirs, material, element property and
// thickness). The part list dialog opens it for the part chosen there.
#pragma once

struct DialogLayout;
class Fl_Window;

extern DialogLayout* SUMMARYDLG;  // the layout of the open summary; null when none
extern Fl_Window* SUMMARYWIN;     // its window
extern int SUMMARYOPEN;           // 1 while a summary window is open
constexpr int SUMMARY_WIDTH = 216;

// Opens the summary of part row r (part r + 1) with its top-left corner at
// (x, y + 2), replacing a summary that is open.
void show_part_summary(int x, int y, int r);
// Adds row k of the window being built: the text at (10, 20k + 10) and,
// unless value is -1, the value at (150, 20k + 10).
void add_summary_row(const char* text, int value, int k);
// OK button and close box of the window.
void close_part_summary();
