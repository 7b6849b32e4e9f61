// Associativity instances of form 9: a plane with holes, its outer
// boundary the parent plane's bounding curve, each child plane's bounding
// curve a hole.
#include <algorithm>
#include <string>
#include <vector>

#include "readers/iges/iges_entities.h"
#include "readers/iges/iges_reader.h"
#include "readers/igesconv/iges_convert.h"
#include "readers/igesconv/iges_output.h"

namespace {

constexpr int FIELDMAX = 10000;
constexpr int CHILDMAX = 1000;
// The inner boundaries the plane services take.
constexpr int HOLEMAX = 301;

struct HolePlanes {
  int parent = 0;
  std::vector<int> children;
};
HolePlanes HOLEPLANES;

}  // namespace

void READT402(int& recno, char* strin, const ParDirRecord& pd, int mode, int& ierr, int& ieof) {
  const int start = recno;
  std::vector<std::string> f;
  const int rc = begin_record(recno, strin, mode, pd.de, f, ierr, ieof);
  if (rc == 1) return;
  std::vector<int> v;
  if (rc == 0) {
    for (const std::string& t : f) {
      if (t.empty()) break;
      if (int(v.size()) >= FIELDMAX) {
        iges_msg("THE FIELDS OF INT PARAMETER DATA EXCEEDS THE LIMIT");
        iges_msg("NO, OF FIELDS = " + inum(long(v.size()) + 1));
        ierr = 3;
        break;
      }
      int x = 0, st = 0;
      STR2INT(t.substr(0, 6), x, st);
      if (st != 0) {
        ierr = 3;
        break;
      }
      v.push_back(x);
    }
  } else {
    ierr = 3;
  }
  if (ierr != 0) {
    iges_msg("READING ERROR ON P RECORD " + inum(start) + " TYPE 402");
    iges_msg("STRIN : " + std::string(strin));
    return;
  }
  const int count = int(v.size());
  auto content_error = [&](const std::string& msg) {
    if (!msg.empty()) iges_msg(msg);
    ierr = 2;
    iges_msg("READING ERROR ON P RECORD " + inum(start));
    iges_msg("IDREC =" + inum(pd.de) + " ITYPE = 402");
  };
  HOLEPLANES = HolePlanes{};
  if (count < 5) return content_error("THE NO. OF INT PARAMETERS IN TYPE 402 IS " + inum(count));
  if (v[0] != 402 || v[1] != 1 || v[2] < 0) return content_error("");
  if (v[3] < 1) return content_error("WARNING: THE DRC NO. OF THE PARENT IN TYPE 408 FORM 9 IS " + inum(v[3]));
  const int n = std::min(v[2], CHILDMAX);
  HOLEPLANES.parent = v[3];
  if (mode == 1) write_owner(v[3], pd.de, 402, pd.matrix, pd.sub);
  if (count < n + 4) return content_error("THE NO. OF INT PARAMETERS IN TYPE 402 IS " + inum(count));
  bool bad = false;
  for (int i = 1; i <= n; ++i) {
    const int c = v[std::size_t(3 + i)];
    HOLEPLANES.children.push_back(c);
    if (c < 1) {
      iges_msg("THE DE NO. OF THE " + inum(i) + "TH INNER HOLE : " + inum(c));
      bad = true;
    } else if (mode == 1) {
      write_owner(c, pd.de, 402, pd.matrix, pd.sub);
    }
  }
  if (bad) content_error("");
}

// The parent plane and the child planes into PLANEBDY; PLANEDE the
// parent's DE. IERR 1 when the plane cannot be built.
void holes_into_planebdy(int& planede, int& ierr, int mode) {
  ierr = 0;
  OUTERBND = 1;
  PLANEN2 = 0;
  planede = HOLEPLANES.parent;
  auto fail = [&](const std::string& a, const std::string& b) {
    iges_msg(a);
    if (!b.empty()) iges_msg(b);
    ierr = 1;
  };
  // One plane's bounding-curve pointer: 1 read, 0 passed over, -1 failed.
  auto plane = [&](int de, bool child, int& bptr) -> int {
    DirParRecord dp;
    ParDirRecord pd;
    char line[82];
    const bool have = read_dirpar(de, dp);
    if (!have || dp.prec < 1 || dp.type != 108) {
      if (child) return 0;
      fail("READING ERROR ON FILE UNTSC5, PROC402FM9 ", "idrec : " + inum(de));
      return -1;
    }
    if (!read_pardir(dp.prec, pd)) {
      if (child) return 0;
      fail(" READING ERROR ON FILE UNTSC2, PROC402FM9 ", " idrec : " + inum(de));
      return -1;
    }
    if (pd.sub != 1 && pd.sub != 3 && SUBSWWARN == 0) {
      SUBSWWARN = 1;
      iges_msg("WARNNING: Error at the subordinate entity switches on some dependent entities.");
    }
    if (!read_parline(dp.prec, line)) {
      if (child) return 0;
      fail(" READING ERROR ON FILE UNTSC8, PROC402FM9 ", " idrec : " + inum(de));
      return -1;
    }
    if (child) ++IGESCNT.nent;
    double coef[4] = {}, x = 0, y = 0, z = 0, size = 0;
    int rec = dp.prec, e = 0, eof = 0, iend = 0;
    bptr = 0;
    READT108(rec, coef, bptr, x, y, z, size, pd.de, pd.matrix, pd.sub, mode, line, e, eof, iend);
    if (e != 0 || eof != 0 || bptr < 1) {
      if (child) return 0;
      fail("ERROR IN PROC402FM9: NPREC = " + inum(dp.prec), "");
      return -1;
    }
    return 1;
  };
  int bptr = 0;
  if (plane(planede, false, bptr) < 0) return;
  PLANEBDY.assign(1, bptr);
  for (int c : HOLEPLANES.children) {
    if (c < 1) continue;
    if (plane(c, true, bptr) != 1) continue;
    if (PLANEN2 >= HOLEMAX) {
      fail("PLANE WITH HOLES: MORE THAN " + inum(HOLEMAX) + " HOLES, DE " + inum(planede), "");
      return;
    }
    PLANEBDY.push_back(bptr);
    ++PLANEN2;
  }
}

void PROC402FM9(const ParDirRecord& pd, int mode) {
  int planede = 0, ierr = 0;
  holes_into_planebdy(planede, ierr, mode);
  if (ierr != 0 || planede < 1) return;
  PLANEBDYCRV(planede, mode, ierr);
  if (ierr == 0) BNDPLANE(planede, pd, mode, ierr);
}
