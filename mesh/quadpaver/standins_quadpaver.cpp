#include "base/command_standins.h"
#include "mesh/quadpaver/paver_entry.h"

void pave_quad_element_(PaveSurface&, SegmentHeap&, SegmentHash&, FrontSegmentTreeNode*&, Front3dSegmentTree*&,
                        NodeSlot*, int&, float, ElemList&, int& status) {
  standin_command("pave_quad_element_");
  status = 1;
}
void clean_paved_mesh(PaveSurface&, NodeSlot*, int, float, ElemList&, int& status) {
  standin_command("clean_paved_mesh");
  status = 1;
}
