// Stand-in for the die-face data until that subsystem is built.
#include "dieface/dieface_data.h"

void reset_dfe_data() {}
void reset_dfe_settings() {}

float dfe_tolerance = 0.05f;

int BLANKDEVMESH = 0;
