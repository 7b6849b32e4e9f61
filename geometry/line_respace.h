// Re-spacing of the points of a model line: to a segment length (mode 0),
// to a number of points (mode 1) or to the fewest points within a chord
// tolerance (mode 2). Corners, where the line turns by more than
// CORNERANGLE degrees, survive every mode.
#pragma once

extern double CORNERANGLE;  // degrees; 15.0 at start-up

// The n points (3 floats each) re-spaced into a new array (*out, free with
// std::free): the number of points written, or 0 with *out null when there
// is nothing to do. refLine bounds mode 1 by its feature count.
int redistribute_polyline(int n, const float* pts, float** out, int refLine, int mode, double value);
// The line re-spaced as a new line of its part (not drawn); the old one is
// marked deleted when `del` is set. The new index, the given index when
// nothing changed, -1 when the line store is full.
int redistribute_line(int line, int mode, double value, int del);
// The same for draw-bead lines: corners at 30 degrees while it runs, and in
// mode 2 segments longer than maxSpacing divided first and no run longer
// than it.
int redistribute_bead_line(int line, int mode, double value, float maxSpacing, int del);
// Corners of the line plus 2; 0 for a line of at most 2 points.
int count_line_feature_pts(int line);
// Cost of removing each point (*out, n doubles, free with std::free): 1e10
// for the ends and corners, else its distance from its neighbours' chord.
// 1, or -1 with *out null when it cannot be allocated.
int line_pt_removal_costs(const float* pts, int n, double** out);
// Thins the polyline in place to 499 points by the cheapest removals; the
// end points always stay. The new count.
int thin_polyline(float* pts, int n);
