// The control net of a swept surface: copies of a section carried along a
// path, translated, or (rotating mode) turned with the path direction.
#pragma once

// Sections hold at most this many points.
constexpr int SWEEP_MAX_SECTION = 1000;

// Turns count points in place by angle (radians) about the axis e1 (axis
// 1, and any value other than 2 and 3), e2 (axis 2) or e3 (axis 3) through
// origin; e1, e2, e3 orthonormal.
void rotate_pts_about_axis(float (*pts)[3], int count, double angle, const float* origin,
                           const float* e1, const float* e2, const float* e3, int axis);

// Writes nt sections of ns points (section after section) to
// pool[used ..] and advances used by nt * ns. mode 2 turns the section
// with the path, any other value translates it. closedPath: the path is
// closed; pathIsNet: T is the periodic control polygon of the path
// (its last three points repeat the first three) rather than raw points.
// err 1 (nothing written) for ns < 2, nt < 2, ns above 1000, or when the
// sections do not fit below capacity (the pool's size in points).
// closedU is not used.
void sweep_section_net(const float (*S)[3], const int& ns, const float (*T)[3], const int& nt,
                       int& used, float (*pool)[3], int closedU, const int& closedPath,
                       const int& mode, int& err, const int& capacity, const int& pathIsNet);
