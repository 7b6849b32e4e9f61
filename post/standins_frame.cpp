// Stand-ins of the XY plots and the results display.
#include "post/standins_frame.h"

#include "base/command_standins.h"
#include "graphics/neighbours.h"
#include "graphics/standins_display.h"
#include "model/fringe.h"
#include "model/part_neighbours.h"
#include "model/part_ops.h"

void draw_contour_legend(const int&, const float&, const float&) {}

// Results display: no parts lack results while no results can be read.
int parts_lack_results() {
  standin_command("parts_lack_results");
  return 0;
}

// Result display: no result frames are shown, so nothing changes.
int RESVISCHANGED = 0;
void pause_result_display() {}
void resume_result_display() {}
int result_visibility_changed() { return 0; }
void store_result_visibility() {}
int RESFRAMEON = 0;
// The result list follows the element order.
int fringe_result_position(int e) { return e; }

// Results display: no frames, so no legend or fit.
int FRAMESON = 0;
int FRAMEMODE = 1;
int FRAMEBASE = 0;
void rebuild_legend() {}
void fit_result_model() {}

// XY plots: no recording of postings.
int RECORDFLAG = 0;
int record_posting(int, int) { return 1; }
// No plot layout exists.
int plot_layout_active() { return 0; }
