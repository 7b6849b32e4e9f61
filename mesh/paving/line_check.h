// Containment checks of the paving front in the parameter plane.
#pragma once

// True when (u, v) lies inside or on line i of the lists (line i from the
// entry after ends(i - 1), 1 for i = 1, to ends(i)).
bool pave_inside_line(float u, float v, const float* lu, const float* lv, const int* ends, int i);

// Tests the point (u, v) against the region of row r: rows and loops are
// closed polylines in (u, v) lists, line i running from the entry after
// ends(i - 1) (1 for i = 1) to ends(i). With loops and row r's flag above
// 0, the first loop whose id is the current id must contain the point
// (else result 10) and the later loops must not (else 11); then the later
// rows up to the first whose flag is below 1 must not contain it (else
// 12). A point on a polyline counts as inside. Result 0 when accepted or
// when row r's flag is 0, r is below 1 or there is only one row.
void CHKPTREGION(const float& u, const float& v, const int& r, const float* row_u, const float* row_v,
                 const int* row_ends, const int& nrows, const float* loop_u, const float* loop_v,
                 const int* loop_ends, const int& nloops, const int* row_flags, const int* loop_ids,
                 const int& current_id, int& result);

// Checks the new line being built for front line j (closing copy at
// lt(j)): the candidate is the front entry before the closing copy, the
// new entries after the nnew finished new lines up to nb2, and the front
// entries p_end + 1 .. lt(j) - 2 (with no new entry yet: the front entries
// p_first .. lt(j) - 1). For a line inside another, every candidate point
// must lie in the enclosing new line (else result 10) and in no later one
// (11), and, unless line j is free of nesting, in no later inner front
// line (12). Then the node nearest to the one of front entry p_cur (its
// two candidate neighbours excluded) decides: on another line, the
// candidate's new entries are dropped (split 2); on the candidate itself,
// it is split there into two closed new lines of at least three entries
// (split 1; an outer line takes over the holes that now lie inside it,
// their incl set to -10). Result 1 when no node is found or the new front
// has no room for the split.
void CHKNEWLINE(const int& p_end, const int& p_first, const int& p_cur, const int* nodes, const int& j,
                const float* fu, const float* fv, const int* lt, const int& nl, int* ncnod, float* ncu,
                float* ncv, int* lt2, int& nnew, int& nb2, int* inc, int* inc2, int& nouter, int& result,
                int& split);
