// Stand-in for blank engineering and the one-step solver until that subsystem is built.
#pragma once

// Menu commands.
void tormi_one_step();
void bse_tormi_one_step();
void bse_multi_unfold();
