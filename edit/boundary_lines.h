// Point placement along boundary polylines, Coons blending of four
// boundaries and the interactive choice of boundary lines (one line, or
// three or four lines around a region) used by the surfaces and meshes
// built from lines.
//
// Point arrays are 3-float points indexed from 1 (element 0 unused); end
// lists hold the cumulative index of the last point of each polyline, also
// from 1.
#pragma once

// Places n points along polyline k of (points, ends), each interval the
// previous one times ratio (1: equal spacing by arc length). from 1 walks
// from the first point, any other value from the last. out(1) and out(n)
// are the polyline's end points.
void BIASLINEPTS(const float (*points)[3], const int* ends, const int& k, const int& n,
                 const int& from, float (*out)[3], const float& ratio);

// Point `index` of net = the bilinearly blended Coons point at (u, v) of the
// four boundaries B1 (nu points), B2 (nv), B3 (nu), B4 (nv), each running
// around the region from its own corner; i, j the net position.
void COONSPT(float (*net)[3], const int& index, const int& nu, const int& nv, const int& i,
             const int& j, const float& u, const float& v, const float (*b1)[3],
             const float (*b2)[3], const float (*b3)[3], const float (*b4)[3]);

// The degree-1 B-spline of points i1..i2: n = i2 - i1 (returns after n when
// below 1), knots 0, 0, T1 .. Tn, Tn (chord lengths), weights 1, the
// coordinates in x, y, z (from 1), first 0 and last Tn.
void CHORDPARAMS(const float (*points)[3], const int& i1, const int& i2, int& n, int& degree,
                 float* knots, float* weights, float* x, float* y, float* z, float& first,
                 float& last);

// The mean of the four points stored one after another from points[0].
void QUADCENTROID(const float* points, float* centre);

// The point dialog starting from point: option 0 dialog mode 2, option 2
// mode 3, any other 4. status -1 cancelled, -2 back or an invalid input,
// else 1.
void ASKGRIDPT(const int* linepk, const float (*linexyz)[3], const int* nodeid,
               const float (*nodxyz)[3], const int (*elemrec)[10], float* point,
               const int& option, int& status);

// One boundary line, chosen by pick, join or points (menu 40009). points
// (from 1) and count receive the line's points; direction: zero for the
// first line (set to the line's direction), else the points are turned to
// run along it. status -2 back, -1 cancelled, else the line's index.
// The points hold at most cap points; a longer line is refused.
void PICKBDYLINE(int& line, float (*points)[3], int& count, float* direction, int& status,
                 const int& cap);

// Four (three) lines around a region: lines chosen (4), the boundaries
// between the corners of consecutive lines in points (from 1, at most cap
// points) with cumulative ends (4), nbdy out 4, total out the point count,
// status 1 done, -1 cancelled. NLINE and NLPT are back at their entry
// values on return.
void SEL4BDYLINES(const int* linepk, const float (*linexyz)[3], const int* nodeid, int* lines,
                  float (*points)[3], int* ends, int& nbdy, int& total, int* numbers,
                  int& status, const float (*nodxyz)[3], const int (*elemrec)[10], const int& cap);
void SEL3BDYLINES(const int* linepk, const float (*linexyz)[3], const int* nodeid, int* lines,
                  float (*points)[3], int* ends, int& nbdy, int& total, int& status,
                  const float (*nodxyz)[3], const int (*elemrec)[10], const int& cap);

// The corners and boundaries of n chosen lines (test entry of the two
// selections above): the boundaries between consecutive corners, written
// to points with cumulative ends; false when they do not fit in cap.
bool region_boundaries(const int* lines, int n, float (*points)[3], int* ends, int cap,
                       float (*corners)[3]);

// The outline of the current surface n (untrimmed; nothing when SURFREC
// word 10 is above 0): nu + 1 points along v = vmin, then up u = umax, back
// along v = vmax and down u = umin, 2(nu + nv) + 1 points (from 1) with the
// last equal to the first. Drawn when colour >= 0 (0 erases).
void SURFOUTLINE(const int& n, const int& nu, const int& nv, const int& colour, float (*points)[3]);
