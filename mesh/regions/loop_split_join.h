// Splitting and joining of paving front loops where a planned row would
// cross the front. The front's last line (nline) is the loop being paved;
// the lines that wait to be taken into the front are PVPENDING
// (mesh/paver_work.h).
#pragma once

// One node of a loop with its (u, v).
struct LoopEntry {
  int node = 0;
  float u = 0, v = 0;
};

// Pinches the loop being paved, whose active nodes in order are row(1..n),
// between row(j) and row(t) into two loops (the pair merged into one node
// when closer than 0.3 size, else joined by a new front edge). Holes that
// wait in PVPENDING and lie inside a new loop are taken into the front.
// False, with the front unchanged, when the front tables have no room.
bool SPLITLOOP(const int& ns, const LoopEntry* row, const int& n, const int& j, const int& t, const float& size);

// Joins the loop being paved (row(1..n) as above) at row(j) with the loop
// it crosses at position t: kind 3 front line k (t a front position), kind
// 4 waiting line k of PVPENDING (t a position there). The pair is merged
// below 0.3 size, else the loops meet along a doubled edge. False, with
// the front unchanged, when the front tables have no room.
bool JOINLOOPS(const int& ns, const LoopEntry* row, const int& n, const int& j, const int& kind, const int& k,
               const int& t, const float& size);
