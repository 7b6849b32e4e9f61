#include "blank/standins_frame.h"

void reset_tormi_settings() {}
