#include "geometry/db_statistics.h"

#include "analysis/draw_beads.h"
#include "base/questions.h"
#include "geometry/line_surface.h"
#include "model/db_tables.h"
#include "model/set_records.h"

namespace {

void classify(int e, DbStatistics& s) {
  const int type = ELTYPE(ELCODE[e]);
  const int nodes = ELNNODE(ELCODE[e]);
  const bool first = ELBYTE4(ELCODE[e]) == 0;
  int* c = s.classes;
  switch (type) {
    case 2:
      if (!first) return;
      ++c[3];
      break;
    case 4:
      ++c[0];
      ++s.shells[nodes == 4 ? 0 : 1];
      break;
    case 5:
      ++c[1];
      ++s.solids[nodes == 8 ? 0 : nodes == 6 ? 1 : 2];
      break;
    case 6:
    case 7: ++c[5]; break;
    case 8: ++c[4]; break;
    case 9:
      if (!first) return;
      ++c[6];
      break;
    case 16:
    case 33:
      if (!first) return;
      break;
    case 31: ++c[7]; break;
    case 1:
    case 11:
    case 12: ++c[2]; break;
    default:
      if (type < 1 || type > 33) ++c[2];
      break;
  }
  ++s.model[2];
}

}  // namespace

void count_db_statistics(DbStatistics& s) {
  s = DbStatistics{};
  int* z = s.sizes;
  z[0] = NLINE;
  z[1] = NLPT;
  z[2] = NSURF;
  z[3] = SLPXYZ.n;
  z[4] = SLOOP.n;
  z[5] = SCPXYZ.n;
  z[6] = SRPOOL.n;
  z[7] = SIPOOL.n;
  int* m = s.model;
  m[0] = NNODE;
  m[1] = MAXNID;
  m[3] = MAXEID;
  m[4] = NMAT;
  m[5] = NPROP;
  m[6] = NPART;
  m[7] = MAXPID;
  m[8] = NLCS;
  for (int e = 1; e <= NELEM && e <= ELEM_SLOTS; ++e)
    if (ELEMREC[e][0] != 0) classify(e, s);
  s.velocity_sets = VELFLAG == 1 ? 1 : 0;
  int beads = 0;
  count_beads(beads);
  s.draw_beads = beads;
}

void DBSTATS(int* linepk, float (*linexyz)[3], const int (*)[ELEMREC_WORDS], int* lineid) {
  COMPACTLINES(linepk, linexyz, lineid);
  DbStatistics s;
  count_db_statistics(s);
  show_db_statistics(s.sizes, s.model, s.classes, s.shells, s.solids, &s.velocity_sets,
                     &s.draw_beads);
}

void DBSTATSCMD() { DBSTATS(LINEPK, LINEXYZ, ELEMREC, LINEID); }
