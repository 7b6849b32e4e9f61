// Axis-aligned float boxes (six floats: min x, min y, min z, max x, max y,
// max z) and float distance and angle tests on 3-float points.
#pragma once

// Widens box so that it holds p (the caller starts the box).
void expand_box_by_pt(float* box, const float* p);
// 1 when box a overlaps box b widened by margin on every side, else 0.
int boxes_overlap(const float* a, const float* b, float margin);
// When margin >= 0 the box is first enlarged by margin on every side (the
// caller's box keeps the enlargement); then 1 when p lies strictly inside.
int is_pt_in_box(float* box, const float* p, float margin);
float get_pt_distance(const float* p, const float* q);
struct Float2 {
  float x, y;
};
float calc_2d_fpt_distance(Float2 a, Float2 b);
// Squares summed in double, result float.
float calc_fpt_distance_dbl(const float* p, const float* q);
// Distance from p to the line through a and b; to b when |b - a|^2 < 1e-6.
float calc_fpt_line_distance(const float* p, const float* a, const float* b);
// 0 and out = cosine of the angle of a and b when both lengths reach tol;
// else out = 0 and -1 (a short), 1 (b short) or 100 (both short).
int calc_fvec_cos_tol(float& out, const float* a, const float* b, double tol);
// 1 when |p - q| < d, else 0.
int fpts_closer_than(const float* p, const float* q, float d);
