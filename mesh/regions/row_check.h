// How much of the front the row intersection check (CHKROWINTSET) has
// looked at: the other loops it scanned edge by edge, those it passed over
// because their (u, v) box misses the row's, and the front edges it tested
// against the row's segments; and how its checks ended: loops split,
// loops joined, crossings it could not resolve (no node pair, or no room
// in the front's tables). Counts only grow; the surface mesher benchmark
// reports them per paving run.
#pragma once

struct RowCheckWork {
  long loops_scanned = 0, loops_skipped = 0, edges = 0;
  long splits = 0, joins = 0, unresolved = 0;
};
extern RowCheckWork ROWCHECKWORK;
