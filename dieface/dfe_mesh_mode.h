// Remeshing mode of the die-face tools: 3 while the die-face remeshing runs
// the part separator on a part set chosen beforehand.
#pragma once

int get_dfe_mesh_mode();
// The mode the stand-in answers until the die-face mesh tools set it.
extern int DFEMESHMODE;

// 1 while the die-face region remesh runs: the boundary corner test then
// takes turns above about 37 degrees instead of 30. 0 from start-up.
extern int REMESHCORNERFLAG;
