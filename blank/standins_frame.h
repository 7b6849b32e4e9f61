// Services of blank engineering and trimming that the kernel calls; stand-ins
// in standins_frame.cpp until they are built.
#pragma once

void reset_tormi_settings();  // the one-step solver settings back to their start values
void ADPCLEAN();              // updates the adaptivity constraints after node deletion
