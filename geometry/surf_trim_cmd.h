// SURFACE:TRIM SURFACE: closed loops given by picked closed lines or by
// curves drawn on a picked surface are sorted by nesting and the surface is
// replaced by trimmed copies, with undo of the last trim, cancel of the
// whole run and compaction at the end; and the nesting relation of two
// parameter-space loops.
#pragma once

#include <array>
#include <vector>

// Relation of loops i and j (from 1) of the (u, v) points puv with
// cumulative ends lend: 0 every point of j inside or on i; 1 j partly
// inside i; 2 j outside i and every point of i inside or on j; 3 each
// outside the other; -1 j outside i while i is partly inside j.
void LOOPNEST(const int& i, const int& j, const std::vector<std::array<float, 2>>& puv,
              const std::vector<int>& lend, int& rel);
// A trim of a run: the source surface, its part, the surface made.
struct TrimHistory {
  int src, part, made;
};
// The end of a trimming run: the highlight closed and every touched part
// drawn again.
void trim_common_end(const std::vector<int>& parts);
// Cancel of a trimming run: the surfaces made are deleted, their sources
// get their parts back, the tables are compacted, then the common end.
void trim_cancel_run(const std::vector<TrimHistory>& hist, const std::vector<int>& parts);

// The command's kernel (screen menus 40019, 40006, 1100991 and 39).
void TRIMSURF();
// The command: bell and message 100161 without surfaces, else TRIMSURF
// between the menu lock and unlock and message 100226.
void TRIMSURFCMD();
