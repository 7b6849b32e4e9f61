// Surfaces under a point of the view: the point-in-loop test on projected
// loops, the surfaces whose trimmed outline contains a screen point, and
// the pickers that turn a cursor position into one surface. Screen
// positions are dot products with the screen axes of VIEWAXES (no offset).
// Every argument by reference; arrays address their item 1.
#pragma once

// Tests (c, q) against the polyline (X(i), Y(i)), i = 1..n (closed when it
// repeats its first point), by the crossings of the line X = c: out
// receives their Y values (room for n values), nout their number; status 0
// outside, 1 inside, 2 on the polyline (within 1e-4).
void POLYXCROSS(const float* X, const float* Y, const int& n, const float& c, const float& q, float* out,
                int& nout, int& status);
// The shown surfaces whose projected trimmed outline contains (sx, sy), in
// increasing number, at most 100; when none does but a boundary box holds
// the point, the last such surface alone. nlist 0 with a bell and message
// 100161 (no surfaces), 100160 (not shown) or 102557 (none under it).
constexpr int SURFATSCRPT_MAX = 100;
void SURFATSCRPT(const float& sx, const float& sy, int* list, int& nlist);

// The surface whose projected boundary lies nearest to (x, y) and whose
// trimmed area contains it (0 none, after a bell and a message); flag 1,
// or the pickers' no-highlight word PICKNOHIL set, leaves it
// unhighlighted.
void PICKSURF(int& surface, const float& x, const float& y, const int& flag);
// The same among the n surfaces of list (all surfaces when list is null),
// without the checks for an empty or hidden surface table.
void PICKSURFLIST(int& surface, const float& x, const float& y, const int& flag, const int& n, const int* list);
// The surface under (x, y), chosen by the user when several lie there (0
// none or aborted); x, y become the screen position of the picked surface
// point. A non-zero flag leaves it unhighlighted.
void PICKSURFPT(int& surface, float& x, float& y, const int& flag);
// The user's choice among the n surfaces of list (0-based): one is taken
// as it is; with several, bell and messages 102611 and 102612, all drawn
// highlighted, then each offered in turn with the accept question (OK
// takes it, Cancel offers the next, Abort gives up). The index, or -1.
int choose_surface_in_turn(int* list, const int& n);
// The surface under the screen point (sx, sy) among those whose part
// passes the part filter (mode 1: a part of parts[0..nparts-1]; any other
// mode: a part not in it), chosen by the user when several lie there (0
// none or aborted). nohil 1 leaves it unhighlighted.
void PICKSURFCAND(int& surface, const float& sx, const float& sy, const int& nohil, const int& mode,
                  const int* parts, const int& nparts);
