// The option dialogs of the XY plots: axis, curve, graph, grid and legend
// of the current graph, each changing the look at once and closed by OK.
#pragma once

struct XYCurve;
struct XYGraph;

// The dialog of the control panel's option target (0 axis, 1 curve (one
// curve picked first), 2 graph, 3 grid, 4 legend); bell and message 100889
// without a current graph.
void plot_option_dialog(int target);
void axis_option_dialog();
void curve_option_dialog(XYCurve* curve);
void graph_option_dialog(XYGraph* graph);
void grid_option_dialog();
void legend_option_dialog();

// The width and decimals of a number format ("%10.3E": 10 and 3); false
// when the text holds no such format.
bool read_number_format(const char* format, int& width, int& decimals);
// The format of the typed width and decimals, or the message that refuses
// them (101258: decimals missing or not below the width; 101259: width
// missing or outside 1..39) and an empty text.
struct FormatCheck {
  int message = 0;
  char format[20] = "";
};
FormatCheck build_number_format(const char* width, const char* decimals, bool exponential);
