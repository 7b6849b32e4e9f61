#include "edit/standins_model_edit.h"

#include "base/command_standins.h"

void DRAWSURFSHADE(const int&, const int&) { standin_notice("DRAWSURFSHADE"); }
void DRAWSURFNORMAL(const int&) { standin_notice("DRAWSURFNORMAL"); }

void CHKDUPSURF() { standin_command("CHKDUPSURF"); }

void PLANEBDYLOOPS(BdyWorkArrays&, const int&, int& status) {
  standin_notice("PLANEBDYLOOPS");
  status = 1;
}
void REMOVESMALLHOLES(const int*, const float&, int& count) {
  standin_command("REMOVESMALLHOLES");
  count = 0;
}
void ORIENTNEWELEMS(const int&, int& part, const int&, const int&) {
  standin_notice("ORIENTNEWELEMS");
  part = 0;
}
