// Parameter-space trim loop queries of the current surface for the
// meshers. Loops are given as u and v arrays with cumulative ends (loop k
// holds the points ends[k - 1] .. ends[k] - 1, ends[-1] = 0), each loop
// repeating its first point as its last.
#pragma once

// inside 1 when (u, v) lies inside the trimmed region of the current
// surface and not on a trim line, else 0. first 0 (loops of holes only)
// counts the start of the surface's u range as a crossing. The tolerance
// for lying on a trim line is 1/200 of the smaller extent of the trimmed
// parameter box, at most 0.005 and at least 1e-6.
void is_in_trim_region(const float& u, const float& v, const float* tu, const float* tv,
                       const int* ends, const int& nloop, const int& first, int& inside);
