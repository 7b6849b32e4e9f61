// Surface-surface intersection: both surfaces sampled on coarse parameter
// grids, block pairs pruned by their point boxes over five levels of
// quadrant subdivision, the remaining cell pairs intersected as bilinear
// quadrilaterals, the pieces joined, cut to both trimmed areas, split at
// holes and thinned; the result published in SSIRESULT and appended to the
// caller's line arrays. SURFINTCMD is the SURFACE INTERSECT command.
#pragma once

#include <functional>

#include "geometry/cell_pairs.h"

// The last result with at least one line: line count, points, line ends
// and the parameter pairs on both surfaces, indexed from 1.
struct SsiResult {
  int nl;
  float xyz[SSI_MAXPTS + 1][3];
  int le[SSI_MAXLINES + 1];
  float uv1[SSI_MAXPTS + 1][2];
  float uv2[SSI_MAXPTS + 1][2];
};
extern SsiResult SSIRESULT;

// Intersects surfaces n1 and n2 and appends the lines after line nl and
// point np of xyz and le (indexed by point and line number). uv1, uv2: work
// arrays of SSI_MAXPTS + 1 pairs, on return the parameters of the result
// points. mode 0: the model's line table (ends packed with CURPART, NLINE,
// NLPT and the line IDs follow; a result that does not fit the table is
// refused with message 102046 or 101985 and nothing is appended); other:
// plain arrays. draw 1 redraws both surfaces, above 0 draws every new line.
// window 1 samples surface 1 over u0..u1 x v0..v1 only. highlight 1: the
// interactive case (the highlight is ended, the lines go into the current
// part's structure). status 1, or 0 when a trim boundary cut a line.
void SURFINTERSECT(const int& n1, const int& n2, float (*xyz)[3], int* le, float (*uv1)[2], float (*uv2)[2],
                   int& nl, int& np, const int& mode, const int& draw, const float& u0, const float& u1,
                   const float& v0, const float& v1, const int& window, const int& highlight, int& status);

// The command: two surfaces chosen with the surface dialog and intersected
// into new lines of the current part.
void SURFINTCMD(int* linepk, float (*linexyz)[3]);

// The two surface numbers of an intersection checked: outside the table the
// bell and message 102480, the same surface twice the bell, message 102478
// and the surface drawn with its iso lines; false then.
bool SSIPAIROK(const int& n1, const int& n2);
// The lines of out joined end to end (COMBINELINE); unchanged when the
// joining runs out of room.
void SSIJOIN(SsiLines& out);
// The sampling grid counts of surface n: 4 cells per control interval in
// each direction as a power of two of at most 32 (1 for a linear
// direction); counts receives the control-point counts less one.
void SSICELLCOUNTS(const int& n, int* counts, int& nu, int& nv);
// The box (minima, maxima) of the points of a grid of nu x nv cells.
void SSIGRIDBOX(const float* x, const float* y, const float* z, const int& nu, const int& nv, float* box);
// The search over both sampled grids: nothing when their boxes lie apart;
// else the quadrant pairs of overlapping boxes followed down the five
// levels depth first and the remaining cell pairs intersected into out.
// Below level 1, when a pass leaves more than 600 lines or 1500 points,
// the lines are joined (COMBINELINE) and, when still above, reduce runs.
void SSISUBDIVIDE(const SsiGrids& g, SsiLines& out, const int& n1, const int& n2,
                  const std::function<void()>& reduce);

// n <= 0 or L <= 0 gives 0; 1 stays; else the smallest power of two not
// below n, at most 2^(L - 1).
void POW2CAP(int& n, const int& L);

// The quadrant pairs of one level whose point boxes overlap within 0.01,
// and the block flags (-1 one cell wide, 1 two, else 0).
void SSIQUADPAIRS(const SsiGrids& g, SsiLevel& level);
// Level L + 1's counters and blocks from level L and the pair (a, b).
void SSINEXTLEVEL(const SsiLevel& level, const int& a, const int& b, SsiLevel& next);
