// Ordering of value pairs, used by the pair sort of the geometry kernel.
#pragma once

// Compares the pairs (b1, a1) and (b2, a2), b first and a when the b
// values are equal: result 1 when the first pair is greater, 0 when it is
// smaller; result is left as it was when the pairs are equal.
void PAIRGREATER(const float& a1, const float& b1, const float& a2, const float& b2, int& result);
