#include "blank/standins_frame.h"

[[gnu::weak]] void reset_tormi_settings() {}
