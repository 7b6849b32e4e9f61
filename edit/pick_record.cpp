// The record of the two-point pick routines.
#include "edit/pick_record.h"

float PICKREC[PICKREC_WORDS] = {};
