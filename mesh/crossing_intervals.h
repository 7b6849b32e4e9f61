// Position of a value among the sorted crossings of an iso line with trim
// loops (the small interval test of the mesh drivers). Every argument by
// reference; cross addresses its item 1.
#pragma once

// flag 1 when x equals one of the n sorted crossing values (within 5e-4)
// or lies inside their intervals (an odd number of crossings below it),
// else 0 (also 0 for n below 1).
void INSIDEINTVL(const float& x, const float* cross, const int& n, int& flag);
