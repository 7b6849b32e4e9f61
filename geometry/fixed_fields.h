// Numbers in fixed-width fields, as the kernel's message texts write them:
// F w.d right-aligned with d decimals, E w.d as 0.ddd E+xx (-.ddd for a
// negative value, the leading zero then left out), I w right-aligned. A
// value that does not fit (or is not a number) fills its field with
// asterisks.
#pragma once

#include <string>

std::string field_f(double v, int width, int decimals);
std::string field_e(double v, int width, int decimals);
std::string field_i(long long v, int width);
