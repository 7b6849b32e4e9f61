// Service of the mesh check engine that the model layer calls; defined in
// standins_frame.cpp until the engine is built.
#pragma once

// The angle between two 3-vectors in degrees: the arc cosine of the
// normalised dot product (clamped to [-1, 1]); 0 when either vector is
// shorter than 1e-4.
float vec_angle_deg(const float* a, const float* b);
