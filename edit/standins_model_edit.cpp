#include "edit/standins_model_edit.h"

#include "base/command_standins.h"

void DRAWSURFSHADE(const int&, const int&) { standin_notice("DRAWSURFSHADE"); }
void DRAWSURFNORMAL(const int&) { standin_notice("DRAWSURFNORMAL"); }

void CHKDUPSURF() { standin_command("CHKDUPSURF"); }
