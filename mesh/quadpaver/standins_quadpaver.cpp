#include "base/command_standins.h"
#include "mesh/quadpaver/paver_entry.h"
#include "mesh/quadpaver/paving_loop.h"

void create_top_nodes_for_00_mode(PaveSurface&, SegmentHeap&, SegmentHash&, FrontSegmentTreeNode*,
                                  Front3dSegmentTree*, NodeSlot*, int, const PaveFrontSegment&, double, TopNode&,
                                  TopNode&, int& ntop, int& status) {
  standin_command("create_top_nodes_for_00_mode");
  ntop = -1;
  status = 1;
}
void create_top_nodes_for_01_mode(PaveSurface&, SegmentHeap&, SegmentHash&, FrontSegmentTreeNode*,
                                  Front3dSegmentTree*, NodeSlot*, int, const PaveFrontSegment&, double, TopNode&,
                                  TopNode&, int& ntop, int& status) {
  standin_command("create_top_nodes_for_01_mode");
  ntop = -1;
  status = 1;
}
void create_top_nodes_for_10_mode(PaveSurface&, SegmentHeap&, SegmentHash&, FrontSegmentTreeNode*,
                                  Front3dSegmentTree*, NodeSlot*, int, const PaveFrontSegment&, double, TopNode&,
                                  TopNode&, int& ntop, int& status) {
  standin_command("create_top_nodes_for_10_mode");
  ntop = -1;
  status = 1;
}
void create_top_nodes_for_11_mode(PaveSurface&, SegmentHeap&, SegmentHash&, FrontSegmentTreeNode*,
                                  Front3dSegmentTree*, NodeSlot*, int, const PaveFrontSegment&, double, TopNode&,
                                  TopNode&, int& ntop, int& status) {
  standin_command("create_top_nodes_for_11_mode");
  ntop = -1;
  status = 1;
}
