#include "mesh/regions/loop_split_join.h"

#include <cstdio>
#include <vector>

#include "geometry/surface_pick.h"
#include "mesh/paving/element_repair.h"
#include "mesh/paving/node_services.h"
#include "mesh/paving/paving_data.h"

namespace {

bool is_new(int node) { return node > NUMN0; }

// Merges the pair P (row side) and Q when closer than 0.3 size: the kind
// of node dropped, 1 Q, 2 P, 0 none.
int merge_pair(int ns, int P, int Q, float size) {
  if (P == Q || pave_node_distance(P, Q) >= 0.3f * size) return 0;
  const int one = 1;
  if (is_new(Q)) {
    MERGENODE(P, Q, ns, one);
    return 1;
  }
  if (is_new(P)) {
    MERGENODE(Q, P, ns, one);
    return 2;
  }
  return 0;
}

// The entry with its (u, v) as the node now stands.
LoopEntry fresh(LoopEntry e) {
  int st = 0;
  float u = e.u, v = e.v;
  GETNODEUV(e.node, u, v, st);
  if (st == 0) e.u = u, e.v = v;
  return e;
}

bool fewer_than_three(const std::vector<LoopEntry>& loop) {
  std::vector<int> seen;
  for (const LoopEntry& e : loop) {
    bool dup = false;
    for (int s : seen) dup = dup || s == e.node;
    if (!dup) seen.push_back(e.node);
    if (seen.size() >= 3) return false;
  }
  return true;
}

// Appends a loop after the front's last line; its nodes are active.
void append_loop(const std::vector<LoopEntry>& loop, int tag) {
  int p = ltmp[nline];
  for (const LoopEntry& e : loop) ++p, NBDYNODE[p] = e.node, FRONTU[p] = e.u, FRONTV[p] = e.v, NTYPE[p] = 5;
  ++p;
  NBDYNODE[p] = loop[0].node, FRONTU[p] = loop[0].u, FRONTV[p] = loop[0].v, NTYPE[p] = 5;
  ++nline;
  ltmp[nline] = p;
  incl[nline] = tag;
}

// Waiting line k as a loop (closing copy left out).
std::vector<LoopEntry> pending_loop(int k) {
  std::vector<LoopEntry> loop;
  const PendingLines& P = PVPENDING;
  for (int p = (k > 1 ? P.end[k - 1] : 0) + 1; p < P.end[k]; ++p) loop.push_back({P.node[p], P.u[p], P.v[p]});
  return loop;
}

int pending_size(int k) { return PVPENDING.end[k] - (k > 1 ? PVPENDING.end[k - 1] : 0); }

bool pending_waits(int k) { return PVPENDING.tag != nullptr && PVPENDING.tag[k] != -10 && k != PVPENDING.own; }

// Room for `entries` more front entries and `lines` more lines after
// position `from` and line `line`.
bool room(int from, int entries, int line, int lines) {
  return from + entries <= PAVE_FRONT_CAP && line + lines <= PAVE_LINE_CAP;
}

// The waiting lines with the tag `tag`: their count and entries.
void waiting_with(int tag, int& lines, int& entries) {
  lines = entries = 0;
  for (int k = PVPENDING.first; k <= PVPENDING.last; ++k)
    if (pending_waits(k) && PVPENDING.tag[k] == tag) ++lines, entries += pending_size(k);
}

// Takes every waiting line with the tag `tag` into the front as a loop
// with the code `code`.
void take_waiting(int tag, int code) {
  for (int k = PVPENDING.first; k <= PVPENDING.last; ++k)
    if (pending_waits(k) && PVPENDING.tag[k] == tag) {
      append_loop(pending_loop(k), code);
      PVPENDING.tag[k] = -10;
    }
}

bool inside(const std::vector<LoopEntry>& loop, float u, float v) {
  const int n = int(loop.size()) + 1;
  std::vector<float> X(size_t(n) + 1), Y(size_t(n) + 1), out(size_t(n) + 1);
  for (int i = 1; i < n; ++i) X[size_t(i)] = loop[size_t(i - 1)].u, Y[size_t(i)] = loop[size_t(i - 1)].v;
  X[size_t(n)] = X[1], Y[size_t(n)] = Y[1];
  int nout = 0, st = 0;
  POLYXCROSS(X.data(), Y.data(), n, u, v, out.data(), nout, st);
  return st == 1 || st == 2;
}

void trace_front(const char* what) {
  if (PAVEDEBUG != 1) return;
  std::printf("%s lnew = %d NOUTER = %d\nltmp2 ", what, nline, NOUTER);
  for (int k = 1; k <= nline; ++k) std::printf(" %d", ltmp[k]);
  std::printf("\nincl2 ");
  for (int k = 1; k <= nline; ++k) std::printf(" %d", incl[k]);
  std::printf("\n");
}

}  // namespace

bool SPLITLOOP(const int& ns, const LoopEntry* row, const int& n, const int& j, const int& t, const float& size) {
  if (PAVEDEBUG == 1) std::printf(" in seam intersect,ns,mp,nlap,nep %d %d %d %d\n", ns, n, j, t);
  if (ns < 1 || j == t || nline < 1) return true;
  const int w = incl[nline], base = ltmp[nline - 1];
  int holes = 0, hole_entries = 0;
  if (w == -1) waiting_with(PVPENDING.own, holes, hole_entries);
  if (!room(base, n + 2 + hole_entries, nline, 1 + holes)) return false;

  const int drop = merge_pair(ns, row[j].node, row[t].node, size);
  const int dropped = drop == 1 ? t : (drop == 2 ? j : 0);
  const int a = j < t ? j : t, b = j < t ? t : j;
  std::vector<LoopEntry> one, two;
  for (int i = 1; i <= n; ++i) {
    if (i == dropped) continue;
    if (i <= a || i >= b) one.push_back(fresh(row[i]));
    if (i >= a && i <= b) two.push_back(fresh(row[i]));
  }
  --nline;
  bool have_pending = false;
  for (int k = PVPENDING.first; k <= PVPENDING.last; ++k) have_pending = have_pending || pending_waits(k);
  for (const auto* loop : {&one, &two}) {
    if (fewer_than_three(*loop)) continue;
    int tag = w > 0 ? NOUTER : 0;
    append_loop(*loop, tag);
    if (w != -1 || !have_pending) continue;
    const int self = nline;
    NOUTER = self;
    for (int k = PVPENDING.first; k <= PVPENDING.last; ++k) {
      if (!pending_waits(k) || PVPENDING.tag[k] != PVPENDING.own) continue;
      const int at = PVPENDING.end[k];
      if (!inside(*loop, PVPENDING.u[at], PVPENDING.v[at])) continue;
      if (PAVEDEBUG == 1) std::printf("i inside lno %d %d\n", k, PVPENDING.own);
      incl[self] = -1;
      append_loop(pending_loop(k), NOUTER);
      PVPENDING.tag[k] = -10;
    }
  }
  trace_front("split");
  return true;
}

bool JOINLOOPS(const int& ns, const LoopEntry* row, const int& n, const int& j, const int& kind, const int& k,
               const int& t, const float& size) {
  if (ns < 1 || nline < 1) return true;
  const int B = incl[nline];
  // The crossed loop: its entries and the index of t among them.
  std::vector<LoopEntry> crossed;
  int at = -1, ck = 0;
  if (kind == 3) {
    if (k < 1 || k >= nline) return false;
    for (int p = ltmp[k - 1] + 1; p < ltmp[k]; ++p) {
      if (p == t) at = int(crossed.size());
      crossed.push_back({NBDYNODE[p], FRONTU[p], FRONTV[p]});
    }
    ck = incl[k];
  } else {
    if (k < PVPENDING.first || k > PVPENDING.last) return false;
    const int first = (k > 1 ? PVPENDING.end[k - 1] : 0) + 1;
    for (int p = first; p < PVPENDING.end[k]; ++p) {
      if (p == t) at = int(crossed.size());
      crossed.push_back({PVPENDING.node[p], PVPENDING.u[p], PVPENDING.v[p]});
    }
    ck = PVPENDING.tag[k];
  }
  if (at < 0 || crossed.empty()) return false;
  const int siblings = B == -1 ? PVPENDING.own : (PVPENDING.own >= 1 ? PVPENDING.tag[PVPENDING.own] : 0);
  int more = 0, more_entries = 0;
  if (B != 0) waiting_with(siblings, more, more_entries);
  const int cn = int(crossed.size());
  const int start = kind == 3 ? ltmp[k - 1] : ltmp[nline - 1];
  const int kept = kind == 3 ? ltmp[nline - 1] - ltmp[k] : 0;
  if (!room(start, n + cn + 4 + kept + more_entries, kind == 3 ? k : nline, more + 1)) return false;

  const int P = row[j].node, Q = crossed[size_t(at)].node;
  const int drop = merge_pair(ns, P, Q, size);
  std::vector<LoopEntry> loop;
  auto take_row = [&](int i) {
    if (!(drop == 2 && i == j)) loop.push_back(fresh(row[i]));
  };
  auto take_crossed = [&](int q) {
    if (!(drop == 1 && q == at)) loop.push_back(fresh(crossed[size_t(q)]));
  };
  for (int i = 1; i <= j; ++i) take_row(i);
  for (int q = at; q < cn; ++q) take_crossed(q);
  for (int q = 0; q <= at; ++q) take_crossed(q);
  for (int i = j; i <= n; ++i) take_row(i);

  if (kind == 3) {
    // The lines between the crossed one and the loop being paved move up
    // behind the joined loop.
    struct Saved {
      std::vector<LoopEntry> loop;
      int tag;
    };
    std::vector<Saved> saved;
    for (int q = k + 1; q < nline; ++q) {
      Saved s{{}, incl[q]};
      for (int p = ltmp[q - 1] + 1; p < ltmp[q]; ++p) s.loop.push_back({NBDYNODE[p], FRONTU[p], FRONTV[p]});
      saved.push_back(s);
    }
    nline = k - 1;
    int tag = ck;
    bool holes_left = !saved.empty();
    if (!holes_left && B > 0) holes_left = more > 0;
    if (B == 0 || ck == 0) {
      tag = 0;
    } else if (ck == -1) {
      tag = holes_left ? -1 : 0;
    } else if (B > 0 && ck > 0) {
      tag = NOUTER;
    }
    append_loop(loop, tag);
    if (tag == -1) NOUTER = nline;
    for (const Saved& s : saved) append_loop(s.loop, s.tag > 0 ? NOUTER : s.tag);
    if (B > 0) take_waiting(siblings, NOUTER);
  } else {
    PVPENDING.tag[k] = -10;
    if (B != 0) waiting_with(siblings, more, more_entries);
    --nline;
    int tag = ck;
    if (B == 0 || ck == 0) {
      tag = 0;
    } else if (B == -1) {
      tag = more > 0 ? -1 : 0;
    } else if (B > 0 && ck > 0) {
      tag = NOUTER;
    }
    append_loop(loop, tag);
    if (tag == -1) NOUTER = nline;
    if (B != 0) take_waiting(siblings, NOUTER);
  }
  trace_front("join");
  return true;
}
