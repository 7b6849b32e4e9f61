#include "mesh/paving/line_check.h"

#include "geometry/surface_pick.h"
#include "mesh/paving/paving_data.h"

namespace {

// True when (u, v) lies inside or on line i of the lists.
bool inside_line(float u, float v, const float* lu, const float* lv, const int* ends, int i) {
  static float crossings[PAVE_FRONT_CAP + 1];
  const int first = i == 1 ? 1 : ends[i - 1] + 1;
  const int n = ends[i] - first + 1;
  if (n < 3 || n > PAVE_FRONT_CAP) return false;
  int nout = 0, status = 0;
  POLYXCROSS(lu + first, lv + first, n, u, v, crossings, nout, status);
  return status > 0;
}

}  // namespace

void CHKPTREGION(const float& u, const float& v, const int& r, const float* row_u, const float* row_v,
                 const int* row_ends, const int& nrows, const float* loop_u, const float* loop_v,
                 const int* loop_ends, const int& nloops, const int* row_flags, const int* loop_ids,
                 const int& current_id, int& result) {
  result = 0;
  if (r < 1 || nrows <= 1 || row_flags[r] == 0) return;
  if (nloops > 0 && row_flags[r] > 0) {
    bool first = true;
    for (int i = 1; i <= nloops; ++i) {
      if (first && loop_ids[i] != current_id) continue;
      const bool in = inside_line(u, v, loop_u, loop_v, loop_ends, i);
      if (first && !in) {
        result = 10;
        return;
      }
      if (!first && in) {
        result = 11;
        return;
      }
      first = false;
    }
  }
  if (r < nrows)
    for (int i = r + 1; i <= nrows && row_flags[i] >= 1; ++i)
      if (inside_line(u, v, row_u, row_v, row_ends, i)) {
        result = 12;
        return;
      }
}
