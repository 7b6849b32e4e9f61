// The draw-bead create and modify dialogs of the tool set-up until they
// are built.
#pragma once

void drawbead_create_dlg();
void drawbead_modify_dlg();
