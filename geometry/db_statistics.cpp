#include "geometry/db_statistics.h"

#include "base/questions.h"
#include "model/db_tables.h"
#include "model/lines.h"
#include "model/set_records.h"
#include "model/store.h"

void count_db_statistics(DbStatistics& s) {
  s = DbStatistics{};
  int* g = s.geometry;
  g[0] = NLINE;
  g[1] = NLPT;
  g[2] = NSURF;
  g[3] = NLCS;
  g[4] = NBEADL;
  g[5] = NVIEW;
  g[6] = MAXLID;
  g[7] = MAXSID;
  int* m = s.model;
  m[0] = NPART;
  m[1] = NNODE;
  m[3] = NMAT;
  m[4] = NPROP;
  m[5] = NNSETDEF;
  m[6] = NSPCSET;
  m[7] = NINTF;
  m[8] = MAXNID;
  for (int e = 1; e <= NELEM && e <= ELEM_SLOTS; ++e) {
    if (ELEMREC[e][0] < 1) continue;
    ++m[2];
    ++s.kinds[0];
    const int type = ELTYPE(ELCODE[e]);
    const int nodes = ELNNODE(ELCODE[e]);
    switch (type) {
      case 4:
        ++s.kinds[1];
        // A triangle is stored with three nodes or with node 4 = node 3.
        if (nodes == 3 || ELEMREC[e][5] == ELEMREC[e][4]) ++s.shells[1];
        else ++s.shells[0];
        break;
      case 5:
        ++s.kinds[2];
        if (nodes == 8) ++s.solids[0];
        else if (nodes == 6) ++s.solids[1];
        else ++s.solids[2];
        break;
      case 1: ++s.kinds[3]; break;
      case 11: ++s.kinds[4]; break;
      case 7: ++s.kinds[5]; break;
      case 12: case 13: case 21: case 22: case 23: case 24: case 25: ++s.kinds[6]; break;
      default: ++s.kinds[7]; break;
    }
  }
  s.highest_element_id = MAXEID;
  s.highest_part_id = MAXPID;
}

void DBSTATCMD() {
  compact_lines();
  DbStatistics s;
  count_db_statistics(s);
  show_db_statistics(s.geometry, s.model, s.kinds, s.shells, s.solids, &s.highest_element_id,
                     &s.highest_part_id);
}
