// Service of the blank engineering that the database loader of the kernel
// calls; replaceable (weak) definition in standins_frame.cpp.
#pragma once

void reset_tormi_settings();  // the one-step solver settings back to their start values
