// Stand-ins of the XY plots: the graph drawing, the curve algebra and the
// curve editing operations of the kernel's curve editor.
#include "base/command_standins.h"
#include "post/standins_frame.h"
#include "post/xy_plots.h"

void draw_graph_structures(XYGraph*) { standin_notice("draw_graph_structures"); }
void erase_graph_structures() {}
void pick_legend_place(XYGraph*) { standin_command("pick_legend_place"); }
void erase_model_display() { standin_command("erase_model_display"); }
void erase_maker_label() { standin_command("erase_maker_label"); }

void xy_graph_point_op(XYGraph*, int) { standin_command("xy_graph_point_op"); }
void xy_graph_edit_op(XYGraph*, int) { standin_command("xy_graph_edit_op"); }
void xy_graph_extra_op(XYGraph*) { standin_command("xy_graph_extra_op"); }

int curve_arithmetic(int) {
  standin_command("curve_arithmetic");
  return 0;
}
int negate_curves() {
  standin_command("negate_curves");
  return 0;
}
int copy_curves() {
  standin_command("copy_curves");
  return 0;
}
int switch_curves_xy() {
  standin_command("switch_curves_xy");
  return 0;
}
int translate_curves() {
  standin_command("translate_curves");
  return 0;
}
int differentiate_curves() {
  standin_command("differentiate_curves");
  return 0;
}
int integrate_curves() {
  standin_command("integrate_curves");
  return 0;
}
int resultant_curves() {
  standin_command("resultant_curves");
  return 0;
}
int cross_plot_curves() {
  standin_command("cross_plot_curves");
  return 0;
}
int scale_curves() {
  standin_command("scale_curves");
  return 0;
}
