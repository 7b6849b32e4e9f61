// Boundary-representation solids: the manifold solid (186), its shell
// (514), faces (510) and loops (508), and the edge (504) and vertex (502)
// lists the loops point into. Every face of a solid's outer shell becomes a
// trimmed surface; its loops are built from the parameter-space curves when
// every edge carries them, else from the model-space edges.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "readers/iges/iges_entities.h"
#include "readers/iges/iges_reader.h"
#include "readers/igesconv/iges_convert.h"
#include "readers/igesconv/iges_output.h"

namespace {

constexpr int FIELDMAX = 100000;
constexpr int VOIDMAX = 100;
constexpr int FACEMAX = 40000;
constexpr int LOOPMAX = 100;
constexpr int TUPLEMAX = 100;
constexpr int PSCMAX = 2000;
constexpr int EDGEMAX = 19999;
constexpr int VERTEXMAX = 20000;

struct SolidRec {
  int shell = 0, sof = 0, nvoid = 0;
  std::vector<int> voids, vof;  // 1-based
};
struct ShellRec {
  int nface = 0;
  std::vector<int> faces, fof;  // 1-based
};
struct FaceRec {
  int surf = 0, outer = 1, nloop = 0;
  std::vector<int> loops;  // 1-based
};
struct LoopRec {
  int n = 0;
  std::vector<int> type, list, ndx, of, cumk;  // 1-based, cumk[0] = 0
  std::vector<int> isop, curv;                 // 1-based
};
struct VertexTab {
  int n = 0;
  std::vector<std::array<float, 3>> v;  // 1-based
};
struct EdgeTab {
  int n = 0;
  std::vector<std::array<int, 5>> e;  // 1-based: CURV SVP SV TVP TV
};

// The DE numbers of the lists the tables hold (0 none): a list is read
// once for all the faces that use it, not once a face.
int VTXLISTDE = 0;
int EDGELISTDE = 0;

SolidRec SOLID;
ShellRec SHELL;
FaceRec FACE;
LoopRec LOOP;
VertexTab VTXTAB;
EdgeTab EDGETAB;

// The entity read on behalf of OWNER: the owner links of mode 1 and the
// messages name it.
struct Owner {
  int de, matrix, sub;
};

void closing_lines(int start, int idrec, int type) {
  iges_msg("READING ERROR ON P RECORD" + inum(start));
  iges_msg("IDREC =" + inum(idrec) + "ITYPE = " + inum(type));
}

// The integer fields of a B-rep entity of TYPE read for DE: the field
// count N (-1 when the reader failed, IERR set, or the file ended, IEOF),
// and the report of a failed check.
struct BrepList {
  int start, de, type, n;
  int& ierr;
  std::vector<int> l;
  BrepList(int& recno, char* strin, int mode, int de_, int type_, int& ierr_, int& ieof)
      : start(recno), de(de_), type(type_), n(-1), ierr(ierr_) {
    n = read_int_list(recno, strin, mode, l, FIELDMAX, ierr, ieof);
    if (ierr != 0 || ieof != 0) n = -1;
    l.resize(std::max<std::size_t>(l.size(), 8), 0);
  }
  void fail(const std::string& m) {
    if (!m.empty()) iges_msg(m);
    ierr = 2;
    closing_lines(start, de, type);
  }
};

double dist_to(int a, const float* p) {
  return std::sqrt((CRVX[a] - p[0]) * (CRVX[a] - p[0]) + (CRVY[a] - p[1]) * (CRVY[a] - p[1]) +
                   (CRVZ[a] - p[2]) * (CRVZ[a] - p[2]));
}
// Points A and B apart by more than TOL in some coordinate (z only in
// model space).
bool apart(int a, int b, double tol, bool model) {
  return std::fabs(CRVX[a] - CRVX[b]) > tol || std::fabs(CRVY[a] - CRVY[b]) > tol ||
         (model && std::fabs(CRVZ[a] - CRVZ[b]) > tol);
}

void add_piece(int first, int last) {
  LoopData& L = LOOPDATA;
  ++L.nseg;
  L.segfirst.resize(std::size_t(L.nseg) + 1);
  L.seglast.resize(std::size_t(L.nseg) + 1);
  L.segfirst[std::size_t(L.nseg)] = first;
  L.seglast[std::size_t(L.nseg)] = last;
}

}  // namespace

void reset_brep_lists() { VTXLISTDE = EDGELISTDE = 0; }

// ------------------------------------------------------------ the readers --

void READT186(int& recno, char* strin, const ParDirRecord& pd, int mode, int& ierr, int& ieof) {
  BrepList f(recno, strin, mode, pd.de, 186, ierr, ieof);
  if (f.n < 0) return;
  const int n = f.n;
  const std::vector<int>& l = f.l;
  auto fail = [&f](const std::string& m) { f.fail(m); };
  SOLID = SolidRec{};
  if (n < 4) return fail("THE NO. OF INT PARAMETERS IN TYPE 186 IS " + inum(n));
  if (l[1] != 186) return fail("");
  SOLID.shell = l[2];
  if (SOLID.shell < 1) return fail("THE DE NO. OF THE SHELL IN TYPE 186 IS " + inum(SOLID.shell));
  if (SOLID.shell == pd.de) SOLID.shell = pd.de - 2;
  if (mode == 1) write_owner(SOLID.shell, pd.de, 186, pd.matrix, pd.sub);
  SOLID.sof = l[3];
  SOLID.nvoid = l[4];
  if (SOLID.nvoid > VOIDMAX) return fail("THE NO. OF SHELLS IN TYPE 186 EXCEEDS 100");
  if (SOLID.nvoid < 0 || n < 4 + 2 * SOLID.nvoid) return fail("THE NO. OF INT PARAMETERS IN TYPE 186 IS " + inum(n));
  SOLID.voids.assign(std::size_t(SOLID.nvoid) + 1, 0);
  SOLID.vof.assign(std::size_t(SOLID.nvoid) + 1, 0);
  for (int k = 1; k <= SOLID.nvoid; ++k) {
    SOLID.voids[std::size_t(k)] = l[std::size_t(3 + 2 * k)];
    if (SOLID.voids[std::size_t(k)] < 1)
      return fail("THE DE NO. OF THE " + inum(k) + " BOUNDARY : " + inum(SOLID.voids[std::size_t(k)]));
    if (mode == 1) write_owner(SOLID.voids[std::size_t(k)], pd.de, 186, pd.matrix, pd.sub);
    SOLID.vof[std::size_t(k)] = l[std::size_t(4 + 2 * k)];
  }
}

void READT514(int& recno, char* strin, const ParDirRecord& pd, int mode, int& ierr, int& ieof) {
  BrepList f(recno, strin, mode, pd.de, 514, ierr, ieof);
  if (f.n < 0) return;
  const int n = f.n;
  const std::vector<int>& l = f.l;
  auto fail = [&f](const std::string& m) { f.fail(m); };
  SHELL = ShellRec{};
  if (n < 4) return fail("THE NO. OF INT PARAMETERS IN TYPE 514 IS " + inum(n));
  if (l[1] != 514) return fail("");
  SHELL.nface = l[2];
  if (SHELL.nface < 1) return fail("THE NO. OF THE FACES IN TYPE 514 IS " + inum(SHELL.nface));
  if (SHELL.nface > FACEMAX) return fail("THE NO. OF THE FACES IN TYPE 514\t                 EXCEED 40000");
  if (n < 2 + 2 * SHELL.nface) return fail("THE NO. OF INT PARAMETERS IN TYPE 514 IS " + inum(n));
  SHELL.faces.assign(std::size_t(SHELL.nface) + 1, 0);
  SHELL.fof.assign(std::size_t(SHELL.nface) + 1, 0);
  for (int k = 1; k <= SHELL.nface; ++k) {
    const int f = l[std::size_t(1 + 2 * k)];
    SHELL.faces[std::size_t(k)] = f;
    if (f < 1) return fail("THE DE NO. OF THE " + inum(k) + " BOUNDARY : " + inum(f));
    if (mode == 1) write_owner(f, pd.de, 514, pd.matrix, pd.sub);
    SHELL.fof[std::size_t(k)] = l[std::size_t(2 + 2 * k)];
  }
}

namespace {

void read_face(int& recno, char* strin, const Owner& o, int mode, int& ierr, int& ieof) {
  BrepList f(recno, strin, mode, o.de, 510, ierr, ieof);
  if (f.n < 0) return;
  const int n = f.n;
  const std::vector<int>& l = f.l;
  auto fail = [&f](const std::string& m) { f.fail(m); };
  FACE = FaceRec{};
  if (n < 4) return fail("THE NO. OF INT PARAMETERS IN TYPE 510 IS " + inum(n));
  if (l[1] != 510) return fail("");
  FACE.surf = l[2];
  if (FACE.surf < 1) return fail("THE DE NO. OF THE SURFACE IN TYPE 510 IS " + inum(FACE.surf));
  if (mode == 1) write_owner(FACE.surf, o.de, 510, o.matrix, o.sub);
  FACE.nloop = l[3];
  FACE.outer = 1;
  if (FACE.nloop < 1) return fail("THE NO. OF THE LOOPS IN TYPE 510 IS " + inum(FACE.nloop));
  if (FACE.nloop > LOOPMAX) return fail("THE NO. OF THE LOOPS IN TYPE 510 EXCEEDS 100");
  if (n < FACE.nloop + 4) return fail("THE NO. OF INT PARAMETERS IN TYPE 510 IS " + inum(n));
  FACE.loops.assign(std::size_t(FACE.nloop) + 1, 0);
  for (int k = 1; k <= FACE.nloop; ++k) {
    const int v = l[std::size_t(4 + k)];
    FACE.loops[std::size_t(k)] = v;
    if (v < 1) return fail("THE DE NO. OF THE " + inum(k) + " FACE : " + inum(v));
    if (mode == 1) write_owner(v, o.de, 510, o.matrix, o.sub);
  }
}

}  // namespace

void READT510(int& recno, char* strin, const ParDirRecord& pd, int mode, int& ierr, int& ieof) {
  read_face(recno, strin, Owner{pd.de, pd.matrix, pd.sub}, mode, ierr, ieof);
}

void READT508(int& recno, char* strin, const ParDirRecord& pd, int mode, int& ierr, int& ieof) {
  BrepList f(recno, strin, mode, pd.de, 508, ierr, ieof);
  if (f.n < 0) return;
  const int n = f.n;
  const std::vector<int>& l = f.l;
  auto fail = [&f](const std::string& m) { f.fail(m); };
  LOOP = LoopRec{};
  auto count_fail = [&] { fail("THE NO. OF INT PARAMETERS IN TYPE 508 IS " + inum(n)); };
  if (n < 5) return count_fail();
  if (l[1] != 508) return fail("");
  LOOP.n = l[2];
  if (LOOP.n < 1) return fail("THE NO. OF THE EDGES IN TYPE 508 IS " + inum(LOOP.n));
  if (LOOP.n > TUPLEMAX) return fail("THE NO. OF THE EDGES IN TYPE 508 EXCEED 100");
  const std::size_t sz = std::size_t(LOOP.n) + 1;
  LOOP.type.assign(sz, 0), LOOP.list.assign(sz, 0), LOOP.ndx.assign(sz, 0), LOOP.of.assign(sz, 0);
  LOOP.cumk.assign(sz, 0);
  LOOP.isop.assign(1, 0), LOOP.curv.assign(1, 0);
  int k = 2, t = 0;
  for (int i = 1; i <= LOOP.n; ++i) {
    if (n < k + 5) return count_fail();
    const std::size_t ii = std::size_t(i);
    LOOP.type[ii] = l[std::size_t(k + 1)];
    LOOP.list[ii] = l[std::size_t(k + 2)];
    if (LOOP.list[ii] < 1) return fail("THE DE NO. OF THE " + inum(i) + "VERTEX/EDGE LIST: " + inum(LOOP.list[ii]));
    if (mode == 1) write_owner(LOOP.list[ii], pd.de, 508, pd.matrix, pd.sub);
    LOOP.ndx[ii] = l[std::size_t(k + 3)];
    LOOP.of[ii] = l[std::size_t(k + 4)];
    const int K = l[std::size_t(k + 5)];
    LOOP.cumk[ii] = LOOP.cumk[ii - 1] + std::max(K, 0);
    k += 5;
    if (K <= 0) continue;
    if (n < k + 2 * K) return count_fail();
    if (t + K > PSCMAX) return fail("THE NO. OF PARAMETERS SPACE CURVE               \t    EXCEEDS 2000");
    for (int f = 1; f <= K; ++f) {
      LOOP.isop.push_back(l[std::size_t(k + 1)]);
      LOOP.curv.push_back(l[std::size_t(k + 2)]);
      k += 2, ++t;
      if (LOOP.curv.back() < 1)
        return fail("THE DE NO. OF THE " + inum(f) + "ASSOCIATED PARAMETERS SPACE CURVE OF THE " + inum(i) +
                    "MODEL SPACE CURVE : " + inum(LOOP.curv.back()));
      if (mode == 1) write_owner(LOOP.curv.back(), pd.de, 508, pd.matrix, pd.sub);
    }
  }
}

void READT504(int& recno, char* strin, const ParDirRecord& pd, int mode, int& ierr, int& ieof) {
  BrepList f(recno, strin, mode, pd.de, 504, ierr, ieof);
  if (f.n < 0) return;
  const int n = f.n;
  const std::vector<int>& l = f.l;
  auto fail = [&f](const std::string& m) { f.fail(m); };
  EDGETAB.n = 0;
  EDGETAB.e.assign(1, {0, 0, 0, 0, 0});
  EDGELISTDE = 0;
  if (n <= 5) return fail("THE NO. OF INT PARAMETERS IN TYPE 504 IS " + inum(n));
  if (l[1] != 504) return fail("");
  EDGETAB.n = l[2];
  if (EDGETAB.n < 1 || EDGETAB.n > EDGEMAX) {
    const int bad = EDGETAB.n;
    EDGETAB.n = 0;
    return fail("THE NO. OF THE EDGE TUPLES IN TYPE 504 IS " + inum(bad));
  }
  EDGETAB.e.assign(std::size_t(EDGETAB.n) + 1, {0, 0, 0, 0, 0});
  for (int k = 1; k <= EDGETAB.n; ++k) {
    const int m = 2 + 5 * (k - 1);
    if (n < m + 5) return fail("THE NO. OF INT PARAMETERS IN TYPE 504 IS " + inum(n));
    auto& e = EDGETAB.e[std::size_t(k)];
    for (int q = 0; q < 5; ++q) e[std::size_t(q)] = l[std::size_t(m + 1 + q)];
    if (e[0] < 1) return fail("DE. OF THE MODEL SPACE CURVE OF " + inum(k) + "EDGE: " + inum(e[0]));
    if (mode == 1) write_owner(e[0], pd.de, 504, pd.matrix, pd.sub);
    if (e[1] < 1) return fail("DE. OF THE START VERTEX LIST ENTITY OF " + inum(k) + "EDGE: " + inum(e[1]));
    if (mode == 1) write_owner(e[1], pd.de, 504, pd.matrix, pd.sub);
    if (e[3] < 1)
      return fail("DE. OF THE TERMINATE VERTEX LIST ENTITY               \t  OF " + inum(k) + "EDGE: " + inum(e[3]));
    if (mode == 1) write_owner(e[3], pd.de, 504, pd.matrix, pd.sub);
  }
  EDGELISTDE = pd.de;
}

// The vertex list whose first parameter line is STRIN into the vertex
// table (processing passes only).
void READT502(int& recno, char* strin, int mode, int de, int& ierr) {
  ierr = 0;
  const int start = recno;
  VTXLISTDE = 0;
  if (mode == 2) MARKDONE(de, recno);
  std::vector<std::string> f;
  const int rc = split_record(recno, strin, mode, f);
  auto fail = [&](int e) {
    ierr = e;
    const std::string m = "READING ERROR ON P RECORD " + inum(start) + " TYPE 502";
    std::fprintf(stderr, "%s\n", m.c_str());
    iges_msg(m);
    iges_msg("IDREC =" + inum(de) + "ITYPE = " + inum(502));
    iges_msg("STRIN : " + std::string(strin));
  };
  if (rc != 0) return fail(3);
  int n = 0, st = 0;
  if (f.size() < 2 || f[1].empty()) return fail(3);
  STR2INT(f[1].substr(0, 6), n, st);
  if (st != 0 || n <= 0) return fail(3);
  if (n > VERTEXMAX) {
    iges_msg("NUMBER OF VERTEX TUPLES IN LIST EXCEEDS 20000");
    iges_msg("IDREC= " + inum(de));
    ierr = 1;
    return;
  }
  if (f.size() < std::size_t(3 * n + 2)) return fail(3);
  VTXTAB.v.assign(std::size_t(n) + 1, {0, 0, 0});
  for (int k = 1; k <= n; ++k) {
    double c[3];
    if (!real_fields(f, std::size_t(3 * k - 1), 3, c)) {
      VTXTAB.n = 0;
      return fail(3);
    }
    VTXTAB.v[std::size_t(k)] = {float(c[0]), float(c[1]), float(c[2])};
  }
  VTXTAB.n = n;
  VTXLISTDE = de;
}

namespace {

// The vertex list DE into the vertex table unless it holds it already.
// IERR of the reader; false on failure.
bool load_vertices(int de, int recno, int mode, int& ierr) {
  ierr = 0;
  if (de == VTXLISTDE) return true;
  DirParRecord dp;
  ParDirRecord pd;
  char line[82];
  if (entity_records(de, dp, pd, line) != 0) {
    ierr = 3;
    iges_msg("ERROR IN READING TYPE 502");
    iges_msg("NPREC= " + inum(recno));
    return false;
  }
  int rec = dp.prec;
  READT502(rec, line, mode, pd.de, ierr);
  if (ierr != 0) {
    iges_msg("ERROR IN READING TYPE 502");
    iges_msg("NPREC= " + inum(recno));
    return false;
  }
  return true;
}

// One model-space curve of an edge evaluated at FIRST: 0 with its point
// count, 1 a read error, 2 a type an edge does not take (COUNT 0).
int edge_curve(const DirParRecord& dp, const ParDirRecord& pd, char* line, int first, int mode, int& count) {
  count = 0;
  if (dp.type == 110) {
    if (first + 2 > CRVCAP) return 3;
    int rec = dp.prec, err = 0, ieof = 0;
    double p1[3], p2[3];
    LINE110(rec, line, p1, p2, pd.matrix, pd.de, mode, err, ieof);
    if (err != 0) return 1;
    CRVX[first] = p1[0], CRVY[first] = p1[1], CRVZ[first] = p1[2];
    CRVX[first + 1] = 0.5 * (p1[0] + p2[0]), CRVY[first + 1] = 0.5 * (p1[1] + p2[1]),
                 CRVZ[first + 1] = 0.5 * (p1[2] + p2[2]);
    CRVX[first + 2] = p2[0], CRVY[first + 2] = p2[1], CRVZ[first + 2] = p2[2];
    count = 3;
    return 0;
  }
  if (dp.type != 100 && dp.type != 104 && dp.type != 106 && dp.type != 112 && dp.type != 126) return 2;
  int err = 0, cls = DENSITY;
  const char* name = "";
  const int r = eval_curve(dp, pd, line, first, mode, 50, 300, 0, cls, count, err, name);
  if (r != 0) return 1;
  return 0;
}

}  // namespace

// The points of edge NDX of the edge table at FIRST and on: the stretch of
// its curve between the points nearest its vertices, one piece per curve
// (per constituent of a composite). IERR 0 on success.
void PROC504(int recno, int& npread, int ndx, int first, int& npts, int mode, int& ierr) {
  ierr = 0;
  npts = 0;
  const auto e = EDGETAB.e[std::size_t(ndx)];
  if (*std::min_element(e.begin(), e.end()) < 1) {
    iges_msg("PARAMTER OF AN EDGE LESS THAN 0");
    iges_msg("NPREC= " + inum(recno));
    ierr = 1;
    return;
  }
  DirParRecord dp;
  ParDirRecord pd;
  char line[82];
  auto read_error = [&](int type) {
    iges_msg(" READING ERROR ON P RECORD " + inum(recno) + "TYPE 504" + " AND ITYPE1 " + inum(type));
    ierr = 1;
  };
  if (entity_records(e[0], dp, pd, line) != 0) return read_error(0);
  ++npread;
  std::vector<std::array<int, 2>> cons;  // first and last point of each curve
  int c = first;
  auto unsupported = [&](int type) {
    iges_msg("THE MODEL SPACE OF TYPE 504 IS " + inum(type));
    iges_msg("P RECORD " + inum(recno));
  };
  if (dp.type != 102) {
    int count = 0;
    const int r = edge_curve(dp, pd, line, c, mode, count);
    if (r == 3) {
      ierr = 2;
      return;
    }
    if (r == 1) return read_error(dp.type);
    if (r == 2) return unsupported(dp.type);
    if (count < 1) return read_error(dp.type);
    cons.push_back({c, c + count - 1});
    c += count;
  } else {
    int rec = dp.prec, nc = 0, e2 = 0;
    std::vector<int> members;
    READT102(rec, nc, members, line, pd.de, pd.matrix, pd.sub, mode, e2);
    if (e2 != 0 || nc < 1) return read_error(102);
    bool warned = false;
    for (int h = 1; h <= nc; ++h) {
      DirParRecord mdp;
      ParDirRecord mpd;
      if (entity_records(members[std::size_t(h)], mdp, mpd, line) != 0) return read_error(102);
      ++npread;
      if (!warned && mpd.sub != 1 && mpd.sub != 3) {
        iges_msg("WARNNING: Error at the subordinate entity switches on some dependent entities.");
        warned = true;
      }
      int count = 0;
      const int r = edge_curve(mdp, mpd, line, c, mode, count);
      if (r == 3) {
        ierr = 2;
        return;
      }
      if (r == 1) return read_error(mdp.type);
      if (r == 2) return unsupported(mdp.type);
      if (count < 1) continue;
      int s = c, l = c + count - 1;
      if (!cons.empty()) {
        // Join the constituent to the points gathered so far.
        const int A = first, B = c - 1;
        const double bs = crv_dist3(B, s), be = crv_dist3(B, l), as = crv_dist3(A, s), ae = crv_dist3(A, l);
        const double d = bs - 0.01;
        if (be < d && be <= as && be <= ae) {
          crv_reverse(s, l);
        } else if (as < d && as <= be && as <= ae) {
          crv_reverse(first, B);
        } else if (ae < d && ae <= be && ae <= as) {
          crv_reverse(first, B);
          crv_reverse(s, l);
        }
        if (apart(B, s, mm(0.2), true)) {
          if (!crv_shift_up(s, l)) return read_error(102);
          crv_copy_point(s, B);
          ++l;
        } else {
          crv_copy_point(s, B);
        }
      }
      cons.push_back({s, l});
      c = l + 1;
    }
    if (cons.empty()) return read_error(102);
  }
  const int L = c - 1;
  // The vertices.
  if (!load_vertices(e[1], recno, mode, ierr)) return;
  auto index_bad = [&](int v) {
    if (v >= 1 && v <= VTXTAB.n) return false;
    iges_msg("LIST INDEX OF START VERTEX LIST IS " + inum(v));
    iges_msg("NPREC= " + inum(recno));
    return true;
  };
  // An edge whose vertex is not in its list keeps its whole curve as one
  // piece: the loop stays closed and its joins decide.
  bool whole = index_bad(e[2]);
  std::array<float, 3> sv{}, tv{};
  if (!whole) sv = VTXTAB.v[std::size_t(e[2])];
  if (!load_vertices(e[3], recno, mode, ierr)) return;
  whole = whole || index_bad(e[4]);
  if (!whole) tv = VTXTAB.v[std::size_t(e[4])];
  auto nearest = [&](const float* p, double& best) {
    int z = L;
    best = 999999;
    for (int i = first; i <= L; ++i) {
      const double d = dist_to(i, p);
      if (d < best) best = d, z = i;
      if (best < 0.00001) break;
    }
    return z;
  };
  int Z = first, F = L;
  if (!whole) {
    double zd = 0, T = 0;
    Z = nearest(sv.data(), zd);
    F = nearest(tv.data(), T);
    const bool closed = crv_dist3(first, L) < 0.0001;
    if ((Z >= F - 1 && !closed) || (F > Z && T > mm(1000))) Z = first, F = L;
    if (Z == F && closed && F == first) F = L;
    // A closed curve whose start lies after its end runs over the seam.
    if (Z > F && closed) {
      std::vector<std::array<double, 3>> run;
      for (int i = Z; i <= L; ++i) run.push_back({CRVX[i], CRVY[i], CRVZ[i]});
      for (int i = first + 1; i <= F; ++i) run.push_back({CRVX[i], CRVY[i], CRVZ[i]});
      if (first + int(run.size()) - 1 > CRVCAP) return read_error(dp.type);
      for (std::size_t i = 0; i < run.size(); ++i) {
        const int q = first + int(i);
        CRVX[q] = run[i][0], CRVY[q] = run[i][1], CRVZ[q] = run[i][2];
      }
      npts = int(run.size());
      add_piece(first, first + npts - 1);
      return;
    }
    if (Z > F) Z = first, F = L;
  }
  for (int i = Z; i <= F; ++i) crv_copy_point(first + i - Z, i);
  npts = F - Z + 1;
  // Pieces: one per curve the kept run overlaps.
  for (const auto& k : cons) {
    const int a = std::max(k[0], Z), b = std::min(k[1], F);
    if (a > b) continue;
    add_piece(first + a - Z, first + b - Z);
  }
}

namespace {

// The points of the parameter-space curves V..W of loop LP at FIRST; NPTS
// appended. IERR 0 or 2.
void PROCPSC(const LoopRec& lp, int v, int w, int first, int& npts, int idrec, int recno, int mode, int& npread,
             int& ierr) {
  ierr = 0;
  int c = first;
  auto ending = [&] {
    ierr = 2;
    iges_msg(" NPREC = " + inum(recno));
    iges_msg("IDREC = " + inum(idrec));
    iges_msg(" ENTITY TYPE = 510 ");
  };
  for (int i = v; i <= w; ++i) {
    const int cde = lp.curv[std::size_t(i)];
    if (cde < 1) {
      iges_msg("WARNING : THE DE NO. OF " + inum(i) + "TH PARAMETER CURVES = " + inum(cde));
      continue;
    }
    DirParRecord dp;
    ParDirRecord pd;
    char line[82];
    const int rc = entity_records(cde, dp, pd, line);
    if (rc == 5) return iges_msg("READING ERROR ON FILE UNTSC5 "), ending();
    if (rc == 2) return iges_msg(" READING ERROR ON FILE UNTSC2 "), ending();
    if (rc == 8) return iges_msg(" READING ERROR ON FILE UNTSC8 "), ending();
    if (pd.sub != 1 && pd.sub != 3) {
      iges_msg("WARNNING: ERROR AT SUBORDINATE ENTITY SWITCH");
      iges_msg("ON P RECORD " + inum(dp.prec) + " TYPE " + inum(dp.type));
    }
    ++npread;
    int count = 0, err = 0, cls = DENSITY;
    if (dp.type == 102) {
      int rec = dp.prec, nc = 0;
      std::vector<int> members;
      READT102(rec, nc, members, line, pd.de, pd.matrix, pd.sub, mode, err);
      if (err != 0) return iges_msg("READING ERROR ON CALLING READT102 FROM BOUNDSURF "), ending();
      PROC102(dp.prec, nc, members, count, c, err, cls, mode);
      if (err != 0) return iges_msg("READING ERROR ON CALLING PROC102 FROM BOUNDSURF "), ending();
    } else if (dp.type == 106 || dp.type == 110 || dp.type == 112 || dp.type == 126) {
      if (dp.type == 106 && copious_form_refused(pd.form))
        return iges_msg("IFORM OF TYPE 106 IN BOUNDED SURFACE IS " + inum(pd.form)), ending();
      if (dp.type == 110 && c + 1 > CRVCAP)
        return iges_msg("NUM OF PT ON THE LINE  > MAX ON P RECORD" + inum(dp.prec)), ending();
      const char* name = "";
      if (eval_curve(dp, pd, line, c, mode, 200, 500, 1, cls, count, err, name) != 0)
        return iges_msg(std::string("READING ERROR ON CALLING ") + name + " FROM BOUNDSURF "), ending();
    } else {
      iges_msg("the curve on bounded surface is type " + inum(dp.type));
      iges_msg("p record " + inum(recno) + " of type 143 skipped");
    }
    c += count;
  }
  npts = c - first;
}

// Reverses the points of pieces P..Q (consecutive runs) and their order.
void REVPIECES(int p, int q, int& ierr) {
  ierr = 0;
  if (q - p > 500) {
    ierr = 1;
    return;
  }
  LoopData& L = LOOPDATA;
  const int a = L.segfirst[std::size_t(p)], b = L.seglast[std::size_t(q)];
  if (b - a + 1 > CRVCAP) {
    ierr = 1;
    return;
  }
  crv_reverse(a, b);
  std::reverse(L.segfirst.begin() + p, L.segfirst.begin() + q + 1);
  std::reverse(L.seglast.begin() + p, L.seglast.begin() + q + 1);
  // Each piece now runs from its old end to its old start, mirrored.
  for (int k = p; k <= q; ++k) {
    const int f = L.segfirst[std::size_t(k)], l = L.seglast[std::size_t(k)];
    L.segfirst[std::size_t(k)] = a + b - l;
    L.seglast[std::size_t(k)] = a + b - f;
  }
}

// The surface types whose parameters the trimmed-surface writer does not
// keep: their faces are bounded by model-space loops.
bool model_space_base(int sde) {
  DirParRecord dp;
  return read_dirpar(sde, dp) && (dp.type == 108 || dp.type == 190 || dp.type == 192);
}

// The loops of the face read last as closed point chains in LOOPDATA
// (SPACE 0 in parameter space, 2 in model space; 1 written as LINE
// records). IERR 0 when the chains are complete.
void build_face(int recno, int idrec, int& npread, int& ierr, int mode, int& space) {
  ierr = 0;
  LOOPDATA = LoopData{};
  if (mode == 2) MARKDONE(idrec, recno);
  auto ending = [&] {
    ierr = 2;
    iges_msg(" NPREC = " + inum(recno));
    iges_msg("IDREC = " + inum(idrec));
    iges_msg(" ENTITY TYPE = 510 ");
  };
  if (FACE.surf < 1) return iges_msg("THE DE NO. OF UNTRIMMED SURFACE = " + inum(FACE.surf)), ending();
  if (FACE.nloop < 1) return iges_msg("THE NO. OF BOUNDARIES = " + inum(FACE.nloop)), ending();
  OUTERBND = FACE.outer >= 1 ? 1 : 0;
  if (space == 0 && model_space_base(FACE.surf)) space = 2;
  for (bool restart = true; restart;) {
    restart = false;
    LOOPDATA = LoopData{};
    LoopData& LD = LOOPDATA;
    int next = 1;
    const bool model = space != 0;
    const double tol = model ? mm(0.2) : 0.001;
    for (int j = 1; j <= FACE.nloop && !restart; ++j) {
      const int L = next;
      DirParRecord dp;
      ParDirRecord pd;
      char line[82];
      const int rc = entity_records(FACE.loops[std::size_t(j)], dp, pd, line);
      if (rc == 5) return iges_msg("READING ERROR ON FILE UNTSC5 "), ending();
      if (dp.type != 508) return iges_msg("THE TYPE OF THE LOOP " + inum(j) + " OF FACE IS NOT 508 "), ending();
      if (rc == 2) return iges_msg(" READING ERROR ON FILE UNTSC2 "), ending();
      sub_switch_warning(pd.sub);
      if (rc == 8) return iges_msg(" READING ERROR ON FILE UNTSC8 "), ending();
      ++npread;
      int rec = dp.prec, e = 0, eof = 0;
      READT508(rec, line, pd, mode, e, eof);
      if (e != 0 || eof != 0) return ending();
      if (LOOP.n < 1) return iges_msg("WARNING : THE NO. OF EDGE ON " + inum(j) + "TH LOOP = " + inum(LOOP.n)), ending();
      const LoopRec lp = LOOP;  // the edge lists read below keep it
      for (int i = 1; i <= lp.n; ++i) {
        const std::size_t ii = std::size_t(i);
        const int o = next, before = LD.nseg;
        int m = 0;
        if (!model) {
          const int v = lp.cumk[ii - 1] + 1, w = lp.cumk[ii];
          if (w < v) {
            space = 2;
            restart = true;
            break;
          }
          int err = 0;
          PROCPSC(lp, v, w, next, m, idrec, recno, mode, npread, err);
          if (err != 0) {
            iges_msg("ERROR IN PROCESSING PARAMTER SPACE CURVE");
            iges_msg("READING ERROR ON FILE UNTSC5 ");
            return ending();
          }
          add_piece(next, next + m - 1);
        } else {
          const int list = lp.list[ii];
          if (list < 1) {
            iges_msg("WARNING : THE DE NO. OF " + inum(i) + "TH EDGE = " + inum(list));
            iges_msg("READING ERROR ON FILE UNTSC5 ");
            return ending();
          }
          DirParRecord ldp;
          ParDirRecord lpd;
          const int lrc = entity_records(list, ldp, lpd, line);
          if (lrc == 5) return iges_msg("READING ERROR ON FILE UNTSC5 "), ending();
          if (lrc == 2) return iges_msg(" READING ERROR ON FILE UNTSC2 "), ending();
          if (lpd.sub != 1 && lpd.sub != 3) {
            iges_msg("WARNNING: ERROR AT SUBORDINATE ENTITY SWITCH");
            iges_msg("ON P RECORD " + inum(ldp.prec) + " TYPE " + inum(dp.type));
          }
          if (lrc == 8) return iges_msg(" READING ERROR ON FILE UNTSC8 "), ending();
          ++npread;
          if (lp.type[ii] == 0) {
            if (list != EDGELISTDE) {
              int lrec = ldp.prec, le = 0, leof = 0;
              READT504(lrec, line, lpd, mode, le, leof);
              if (le != 0 || leof != 0)
                return iges_msg("READING ERROR ON CALLING READT504 FROM FACE(TYPE 510) "), ending();
            }
            if (lp.ndx[ii] < 1 || lp.ndx[ii] > EDGETAB.n)
              return iges_msg("LIST INDEX OF LOOP INDEX= " + inum(lp.ndx[ii])), ending();
            int err = 0;
            PROC504(recno, npread, lp.ndx[ii], next, m, mode, err);
            if (err != 0) return iges_msg("ERROR IN CALLING PROC504"), ending();
          } else if (lp.type[ii] == 1) {
            int err = 0;
            if (!load_vertices(list, recno, mode, err))
              return iges_msg("READING ERROR ON CALLING READT502 FROM FACE(TYPE 510) "), ending();
            if (lp.ndx[ii] < 1 || lp.ndx[ii] > VTXTAB.n)
              return iges_msg("LIST INDEX OF LOOP INDEX= " + inum(lp.ndx[ii])), ending();
            const auto& v = VTXTAB.v[std::size_t(lp.ndx[ii])];
            CRVX[next] = v[0], CRVY[next] = v[1], CRVZ[next] = v[2];
            m = 1;
            add_piece(next, next);
          }
          if (lp.of[ii] == 0 && m > 1 && LD.nseg > before) {
            int err = 0;
            REVPIECES(before + 1, LD.nseg, err);
            if (err != 0) return ending();
          }
        }
        if (m < 1) continue;
        // Join the tuple to the one before, and close the loop after the
        // last.
        if (o > L) {
          if (apart(o - 1, o, tol, model)) {
            if (!crv_shift_up(o, o + m - 1)) return ending();
            crv_copy_point(o, o - 1);
            ++m;
          } else {
            crv_copy_point(o, o - 1);
          }
        }
        if (i == lp.n) {
          const int E = o + m - 1;
          if (apart(L, E, tol, model)) {
            if (E + 1 > CRVCAP) return ending();
            crv_copy_point(E + 1, L);
            ++m;
          } else {
            crv_copy_point(E, L);
          }
        }
        next = o + m;
        LD.seglast[std::size_t(LD.nseg)] = next - 1;
      }
      if (restart) break;
      ++LD.nbnd;
      LD.bndlastpt.resize(std::size_t(LD.nbnd) + 1);
      LD.bndlastseg.resize(std::size_t(LD.nbnd) + 1);
      LD.bndlastpt[std::size_t(LD.nbnd)] = next - 1;
      LD.bndlastseg[std::size_t(LD.nbnd)] = LD.nseg;
    }
  }
  if (space == 1)
    for (int j = 1; j <= LOOPDATA.nbnd; ++j)
      emit_points(LOOPDATA.bndlastpt[std::size_t(j - 1)] + 1, LOOPDATA.bndlastpt[std::size_t(j)]);
}

// Builds and writes the face read last: the trimmed surface on its base,
// or the base alone (a B-spline surface) when its loops cannot be built.
// RECNO is the record the messages name, IDREC the face.
void output_face(int recno, int idrec, int& npread, int mode, int& ierr, const ParDirRecord* part) {
  int space = 0;
  build_face(recno, idrec, npread, ierr, mode, space);
  if (ierr == 0) {
    if (part) SETPART(part->colour, part->view, part->de);
    LOOPSPACE = space;
    PROC144(FACE.surf, idrec, recno, mode);
    if (TRIMSTATUS == 10) {
      // Loops far outside the surface's domain: the edges as lines.
      TRIMSTATUS = 0;
      space = 1;
      build_face(recno, idrec, npread, ierr, mode, space);
    }
  } else {
    PROC144B(FACE.surf, recno);
  }
}

}  // namespace

void PROC510(const ParDirRecord& pd, int mode, int& ierr) {
  int npread = 0;
  DirParRecord dp;
  const int prec = read_dirpar(pd.de, dp) ? dp.prec : 0;
  output_face(prec, pd.de, npread, mode, ierr, nullptr);
}

void PROC186(const ParDirRecord& pd, int mode) {
  SKIPBLANK = 1;
  mode = 2;
  int idrec = pd.de;
  DirParRecord sdp;
  const int recno = read_dirpar(pd.de, sdp) ? sdp.prec : 0;
  MARKDONE(idrec, recno);
  int lasttype = 186, npread = 0;
  auto ending_a = [&] {
    iges_msg(" NPREC = " + inum(recno));
    iges_msg("IDREC = " + inum(pd.de));
    iges_msg(" ENTITY TYPE = 510 ");
  };
  auto ending_b = [&] {
    iges_msg("READING ERROR ON P RECORD " + inum(recno));
    iges_msg("IDREC =" + inum(pd.de) + "ITYPE =" + inum(lasttype));
  };
  if (SOLID.shell < 1) return iges_msg("THE DE NO. OF SHELL = " + inum(SOLID.shell)), ending_a();
  DirParRecord dp;
  ParDirRecord spd;
  char line[82];
  if (!read_dirpar(SOLID.shell, dp) || dp.prec < 1) return ending_b();
  lasttype = dp.type;
  if (dp.type != 514 || !read_pardir(dp.prec, spd) || !read_parline(dp.prec, line)) return ending_b();
  ++npread;
  int rec = dp.prec, e = 0, eof = 0;
  READT514(rec, line, spd, mode, e, eof);
  if (e != 0 || eof != 0) return ending_b();
  if (SHELL.nface < 1) return iges_msg("THE NO. OF FACE =" + inum(SHELL.nface)), ending_a();
  const ShellRec shell = SHELL;
  for (int k = 1; k <= shell.nface; ++k) {
    DirParRecord fdp;
    ParDirRecord fpd;
    if (!read_dirpar(shell.faces[std::size_t(k)], fdp) || fdp.prec < 1) return ending_b();
    lasttype = fdp.type;
    if (fdp.type != 510 || !read_pardir(fdp.prec, fpd) || !read_parline(fdp.prec, line)) return ending_b();
    ++npread;
    int frec = fdp.prec;
    read_face(frec, line, Owner{pd.de, pd.matrix, pd.sub}, mode, e, eof);
    if (e != 0 || eof != 0) continue;
    int ierr = 0;
    output_face(recno, fpd.de, npread, mode, ierr, &fpd);
  }
}
