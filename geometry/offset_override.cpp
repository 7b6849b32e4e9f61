#include "geometry/offset_override.h"

int OFFSETQANSWER = 0;

int offset_question_override() { return OFFSETQANSWER; }
