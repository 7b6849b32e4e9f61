// Grouping by part (see the header).
#include "graphics/part_grouping.h"

#include <vector>

int PARTELCNT[PART_SLOTS + 1];
int LINEGRPPART[LINE_SLOTS + 1];
int LINEGRPLIST[LINE_SLOTS + 1];
int PARTLNCNT[PART_SLOTS + 1];
int SURFGRPPART[SURF_SLOTS + 1];
int SURFGRPLIST[SURF_SLOTS + 1];
int PARTSFCNT[PART_SLOTS + 1];

namespace {

int clamp_count(int n, int cap) { return n < 0 ? 0 : (n > cap ? cap : n); }

// Counting sort: owner[1..n] holds the part of each entity (0 none); fills
// count[1..parts] and list[1..] with the indices part after part, each
// part's indices in increasing order.
void group(const int* owner, int n, int parts, int* count, int* list) {
  for (int p = 0; p <= parts; ++p) count[p] = 0;
  for (int k = 1; k <= n; ++k)
    if (owner[k] >= 1 && owner[k] <= parts) ++count[owner[k]];
  std::vector<int> next(std::size_t(parts) + 2, 0);
  int pos = 1;
  for (int p = 1; p <= parts; ++p) {
    next[p] = pos;
    pos += count[p];
  }
  for (int k = 1; k <= n; ++k)
    if (owner[k] >= 1 && owner[k] <= parts) list[next[owner[k]]++] = k;
}

bool shown(int p) { return p >= 1 && p <= PART_SLOTS && PARTON[p] == 1; }

}  // namespace

void ELEMSBYPART(int (*elemrec)[ELEMREC_WORDS], const int& flag) {
  const int parts = clamp_count(NPART, PART_SLOTS);
  for (int p = 1; p <= parts; ++p) PARTELCNT[p] = 0;
  if (NELEM <= 0) return;
  const int ne = clamp_count(NELEM, ELEM_SLOTS < IWORK_SLOTS ? ELEM_SLOTS : IWORK_SLOTS);
  for (int k = 1; k <= ne; ++k) {
    ELSEL[k] = 0;
    IWORK[k] = 0;
  }
  for (int k = 1; k <= ne; ++k) {
    if (elemrec[k][0] <= 0) continue;
    const int p = ELPART(ELCODE[k]);
    if (p < 1 || p > parts) continue;
    if (flag == 1 && !shown(p)) continue;
    ELSEL[k] = p;
  }
  group(ELSEL, ne, parts, PARTELCNT, IWORK);
}

void GROUPLINES(int* linepk, const int& flag) {
  const int parts = clamp_count(NPART, PART_SLOTS);
  const int nl = clamp_count(NLINE, LINE_SLOTS);
  for (int l = 1; l <= nl; ++l) {
    LINEGRPPART[l] = 0;
    LINEGRPLIST[l] = 0;
    const int p = IMOD1000(linepk[l]);
    if (p < 1 || p > parts) continue;
    if (flag == 1 && !shown(p)) continue;
    LINEGRPPART[l] = p;
  }
  group(LINEGRPPART, nl, parts, PARTLNCNT, LINEGRPLIST);
}

void GROUPSURFS(const int& flag) {
  const int parts = clamp_count(NPART, PART_SLOTS);
  const int ns = clamp_count(NSURF, SURF_SLOTS);
  for (int s = 1; s <= ns; ++s) {
    SURFGRPPART[s] = 0;
    SURFGRPLIST[s] = 0;
    const int p = SURFREC[s][1];
    if (p < 1 || p > parts) continue;
    if (flag == 1 && !shown(p)) continue;
    SURFGRPPART[s] = p;
  }
  group(SURFGRPPART, ns, parts, PARTSFCNT, SURFGRPLIST);
}
