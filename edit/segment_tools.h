// Small vector routines of the mesh editing kernel.
#pragma once

// Projects p onto the line through a and b (2-D): distance of p from the
// line, the foot point, flag 1 when the foot lies within the segment's
// extent, else -1.
void PROJPTSEG2D(const float& ax, const float& ay, const float& bx, const float& by,
                 const float& px, const float& py, float& distance, float* foot, int& flag);
// Angle in radians between a and b; 0 when either is null.
void VECANGLE(const float* a, const float* b, float& angle);
