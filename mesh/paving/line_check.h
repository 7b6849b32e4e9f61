// Containment checks of the paving front in the parameter plane.
#pragma once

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
