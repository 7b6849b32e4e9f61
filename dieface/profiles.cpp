// Stand-in for the profiles and die-face kernels until that subsystem is built.
#include "dieface/profiles.h"

#include "model/db_sections_profiles.h"

// Until then the profile data is the text the database section holds.
void free_all_profile_data() { PROFILE_TEXT.clear(); }
