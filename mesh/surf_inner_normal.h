// Interior points and normals of a surface, and the projection of a point
// onto it by grid search: kernel routines of the medial-surface, surface
// separation and offset commands and the binder pages. The surface must be
// the current surface (LOADCURSURF). Every argument by reference.
#pragma once

// A point inside the trimmed domain of surface n (near the centre of its
// trimmed range) and the unit normal there. Nothing is written when no
// interior point was found.
void SURFINNERPTNORM(const int& n, float* point, float* normal);
// The same point; its normal is drawn as an arrow (reversed when reverse
// is 1) so the user sees which side a command takes.
void SURFINNERNORMAL(const int& n, const int& reverse);
// The unit normal of surface n at (u, v) from two finite-difference
// tangents stepping into the parameter range. status 0, 1 an empty range,
// 2 no tangents, 3 a zero normal (normal not written). draw 1 draws it as
// an arrow of 56 pixels from S(u, v), negated first when reverse is 1; the
// normal is never reversed without drawing. p is not read.
void SURFNORMARROW(const int& n, const float& u, const float& v, const float* p, float* normal, int& status,
                   const int& draw, const int& reverse);
// The grid point of surface n nearest to ref (optionally inside the
// parameter window uminw..umaxw x vminw..vmaxw, ignored unless valid):
// point and uv, status 0; 1 when the surface has no control data, or the
// grid search's status. sx, sy are passed to the grid search. A marker in
// colour 15 unless nomark is 1.
void PROJPTSURFGRID(const float& sx, const float& sy, const int& n, float* point, float* uv, int& status,
                    const float* ref, const int& nomark, const float& uminw, const float& umaxw,
                    const float& vminw, const float& vmaxw);
