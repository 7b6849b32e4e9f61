// Iso lines of trimmed surfaces cut at the parameter-space trim loops:
// the crossings of one iso line with the loops, their order and the
// cancelling of coincident pairs, and the walk of every chosen iso line of
// a surface that draws the inside pieces and can store them as lines.
// Every argument by reference; arrays address their item 1 unless a
// routine takes whole tables (points, line ends and (u, v) pairs indexed
// by point or line number, as LINEXYZ and LINEPK are).
#pragma once

// Crossings with the loops of the line v = c (dir 1: compares Y with c and
// reports X values) or u = c (dir 2). Loop k holds the points after
// loopend(k - 1) up to loopend(k). ends 0 adds lo first and hi last (for
// loops that are holes only). out receives at most 500 values, clamped to
// lo..hi; status 1 (nout 501) when more arose.
constexpr int MAXCROSSINGS = 500;
void ISOLINETRIMX(const float* X, const float* Y, const float& lo, const float& hi, const float& c,
                  const int& ends, const int* loopend, const int& nloop, float* out, int& nout,
                  const int& dir, int& status);
// a(1..n) ascending.
void SORTRASC(float* a, const int& n);
// Removes coincident neighbours (within 1e-4) of a sorted list in pairs;
// of two values only, one is kept.
void DROPXPAIRS(float* a, int& n);

// Walks the iso lines of trimmed surface n (the current surface) and
// builds the pieces inside its trim loops as polylines; draws them unless
// nodraw is 1 (colour above 0 a part colour entry, else colour index 0).
// store 0 keeps nothing; 1 appends each piece as a line to the tables
// (points pts, line ends lineend packed as last point x 1000 + colour, the
// counts nlines, npts within maxlines, maxpts); 2 as 1 with the (u, v) of
// each point in uv; 3 and 4 as 1 and 2 with plain line ends. A full table
// gives the bell and message 102046 (lines) or 101985 (points) and store
// becomes 0. status 0; 1 when an iso line had more than 500 crossings (the
// surface was left there); 2 when the surface has fewer than two loop
// entries; 3 when it was skipped because its loops lie outside the pools,
// its work arrays could not be had or it is not the current surface.
void DRAWTRIMISO(const int& n, const int& colour, const int& nodraw, int& store, float (*pts)[3],
                 int* lineend, int& nlines, int& npts, const int& maxlines, const int& maxpts,
                 float (*uv)[2], int& status);

// The twins of DRAWTRIMISO for the surface output: TRIMISO_PS (the
// hardcopy) takes a missing resolution as the control index of its
// direction, without the degree factor and the minimum of 5; TRIMISO_POLY
// (the polyline buffer) evaluates without the alternative evaluator and
// always adjusts an automatic level count before dividing by ISOV in both
// passes. TRIMISO_DRAW is DRAWTRIMISO itself.
// TRIMISO_REPAIR (the mesh repair's temporary lines) caps automatic counts
// at 20 before it multiplies both by TRIMISOSCALE (an automatic count above
// 200 then becomes n / (n / 200 + 1)), adjusts only automatic counts per
// pass and takes the alternative evaluator when TRIMISOALT is 1.
enum TrimIsoVariant { TRIMISO_DRAW = 0, TRIMISO_PS = 1, TRIMISO_POLY = 2, TRIMISO_REPAIR = 3 };
extern float TRIMISOSCALE;
extern int TRIMISOALT;
void trim_iso_twin(int variant, const int& n, const int& colour, const int& nodraw, int& store,
                   float (*pts)[3], int* lineend, int& nlines, int& npts, const int& maxlines,
                   const int& maxpts, float (*uv)[2], int& status);
