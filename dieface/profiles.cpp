// Stand-in for the profiles and die-face kernels until that subsystem is built.
#include "dieface/profiles.h"

void free_all_profile_data() {}
