// Stand-in for the analysis deck writer and solver run until that subsystem is built.
#pragma once

// Menu commands.
void analysis_ls_dyna();
