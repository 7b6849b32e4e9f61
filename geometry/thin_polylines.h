// Thinning of boundary polylines: drops the points where a polyline hardly
// turns and whose neighbouring segments are short against its length, until
// no polyline keeps more than `limit` points (at most nine passes).
#pragma once

// points (from 1) and ends (cumulative, from 1) of count polylines, both
// rewritten in place. tolerance is set to 1e-4 when not positive; mode 1, 2
// or 3 (finer), any other value becomes 1.
void THINPOLYLINES(float (*points)[3], int* ends, const int& count, float& tolerance, int& mode,
                   const int& limit);
