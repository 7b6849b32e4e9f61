// Clean-up of line sets whose points carry a position and a parameter pair
// on each of two surfaces: repeated lines removed and lines meeting end to
// end joined into chains (COMBINELINE), points of little shape dropped
// (THINLINES). Arrays from 1: xyz 3 floats, uv1 and uv2 2 floats per
// point, le the cumulative last point of each line.
#pragma once

// Lines first..last replaced by their chains, written from point dest on;
// last becomes first + chains - 1. status 0, or -1 when the output limits
// (100,000 points, 10,000 chains) were reached: then nothing is changed.
void COMBINELINE(float (*xyz)[3], int* le, const int& first, int& last, const int& dest,
                 float (*uv1)[2], float (*uv2)[2], int& status);

// Thins lines first..last in place (note the argument order).
void THINLINES(float (*xyz)[3], int* le, const int& last, const int& first, float (*uv1)[2],
               float (*uv2)[2]);
