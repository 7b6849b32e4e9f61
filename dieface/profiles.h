// Stand-in for the profiles and die-face kernels until that subsystem is built.
#pragma once

// Frees all profile data (at exit and when a new model's defaults apply).
void free_all_profile_data();
