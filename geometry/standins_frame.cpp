#include "geometry/standins_frame.h"

#include "dieface/standins_frame.h"
#include "geometry/geometry_base.h"
#include "model/store.h"

void clear_surface_edit_tables() {}
