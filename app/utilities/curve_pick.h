// Curve picking for the XY plots (the list of candidate curves beside the
// graph, picks in the graph), the curve operations panel, and the two small
// dialogs that ask for a point in the graph: a pick or typed coordinates.
#pragma once

struct XYCurve;
class ButtonList;

namespace frame {
// select_plot_curves and await_graph_pick of base/questions.h.
int select_plot_curves(XYCurve** picked, int wanted);
void await_graph_pick(int& state, float& x, float& y);
}  // namespace frame

// Opens the curve operations panel; returns when its OK is pressed.
void curve_operation_panel();
// Asks for two numbers: result 0 with x and y on Done, 4 on Exit or close.
void input_graph_point(int& result, float& x, float& y);

// The open picking dialog's list (null while none is open) and the
// handling of a click in the graph while it is open: button 1 picks the
// curve under the view pixel (x, y from the top), 2 accepts, 3 drops it.
ButtonList* curve_pick_list();
void pick_curve_in_graph(int button, int x, int y);
