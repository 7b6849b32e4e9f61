#include "geometry/midside_nodes.h"

#include <new>
#include <vector>

namespace {

struct EdgeEntry {
  int other;  // the larger node of the edge
  int mid;    // its mid-side node
  int next;   // next entry under the same smaller node, -1 at the end
};

}  // namespace

void add_shell_midside_nodes(int* nodeIds, int (*elems)[ELEMREC_WORDS], const int& rangeStart,
                             const int& rangeEnd, int& nnode, int& maxnid, int& status,
                             const int* list, const int& listCount, const int& useList,
                             unsigned char (*codes)[ELCODE_BYTES], const int&, float (*xyz)[3]) {
  status = 1;
  std::vector<int> head;
  std::vector<EdgeEntry> entries;
  try {
    head.assign(static_cast<std::size_t>(nnode > 0 ? nnode : 0) + 1, -1);
  } catch (const std::bad_alloc&) {
    status = 0;
    return;
  }
  const int count = useList ? listCount : rangeEnd - rangeStart;
  for (int k = 0; k < count; ++k) {
    const int e = useList ? list[k] : rangeStart + k + 1;
    if (e < 1 || e > ELEM_SLOTS) continue;
    int* rec = elems[e];
    if (rec[0] <= 0 || ELTYPE(codes[e]) != ELT_SHELL) continue;
    const int nn = ELNNODE(codes[e]);
    if (nn < 1 || nn > 8) continue;
    int corner[8], mid[8];
    for (int c = 0; c < nn; ++c) corner[c] = rec[2 + c];
    for (int c = 0; c < nn; ++c) {
      const int n1 = corner[c], n2 = corner[(c + 1) % nn];
      const int a = n1 < n2 ? n1 : n2, b = n1 < n2 ? n2 : n1;
      if (a < 1 || b > nnode) {
        mid[c] = 0;
        continue;
      }
      int found = 0;
      for (int i = head[std::size_t(a)]; i >= 0; i = entries[std::size_t(i)].next)
        if (entries[std::size_t(i)].other == b) {
          found = entries[std::size_t(i)].mid;
          break;
        }
      if (!found) {
        if (nnode + 1 > NODE_SLOTS) {
          status = -1;
          return;
        }
        try {
          entries.push_back({b, nnode + 1, head[std::size_t(a)]});
          head.push_back(-1);  // the new node may own edges of later shells
        } catch (const std::bad_alloc&) {
          status = 0;
          return;
        }
        head[std::size_t(a)] = int(entries.size()) - 1;
        found = ++nnode;
        ++maxnid;
        int id = maxnid;
        nodeIds[found] = IPACK100(id, 1);
        for (int d = 0; d < 3; ++d) xyz[found][d] = 0.5f * (xyz[a][d] + xyz[b][d]);
      }
      mid[c] = found;
    }
    if (nn == 4 || nn == 3) {
      for (int c = 0; c < nn; ++c) {
        rec[2 + 2 * c] = corner[c];
        rec[3 + 2 * c] = mid[c];
      }
      const int part = ELPART(codes[e]);
      SETELCODE(codes[e], ELT_QSHELL, part, 2 * nn, 0, 0, 0);
    }
  }
  status = 1;
}
