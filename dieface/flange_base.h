// Services of flange unfolding used by the die-face kernels.
#pragma once

// The crossing of segments ab and cd (2-float points) within tol of both:
// 1 with the point, else 0.
int intersect_segs2_tol(const float* a, const float* b, const float* c, const float* d, float* out, float tol);
