#include "edit/standins_model_edit.h"

#include "base/command_standins.h"

void DRAWSURFNORMAL(const int&) { standin_notice("DRAWSURFNORMAL"); }

void CHKDUPSURF() { standin_command("CHKDUPSURF"); }
