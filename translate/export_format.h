// printf-style "E" fields of the keyword-card writers with three exponent
// digits ("%10.2E" of 1 is " 1.00E+000"), right-aligned in `width`.
#pragma once

#include <string>

std::string c_e3(double v, int width, int decimals, bool upper);
