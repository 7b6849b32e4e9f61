// Subfigure definitions (308) and singular subfigure instances (408): the
// members of a definition are sent through the entity dispatch, placed by
// the instance, nested instances expanded after their enclosing one.
#include <string>
#include <vector>

#include "readers/iges/iges_entities.h"
#include "readers/iges/iges_reader.h"
#include "readers/igesconv/iges_output.h"

namespace {

constexpr int MEMBERMAX = 100000;
constexpr int QUEUEMAX = 1000;

struct Inst408 {
  int defde = 0;
  double x = 0, y = 0, z = 0, s = 1;
};
Inst408 LAST408;

int int6(const std::string& f, int& v) {
  int st = 0;
  STR2INT(f.substr(0, 6), v, st);
  return st;
}

void report(int start, int idrec, int type, const char* strin) {
  iges_msg("READING ERROR ON P RECORD " + inum(start));
  iges_msg("IDREC =" + inum(idrec) + " ITYPE = " + inum(type));
  iges_msg("STRIN : " + std::string(strin));
}

void read408(int& recno, char* strin, int idrec, int itran, int isub, int mode, Inst408& in, int& ierr, int& ieof) {
  const int start = recno;
  std::vector<std::string> f;
  const int rc = begin_record(recno, strin, mode, idrec, f, ierr, ieof);
  if (rc == 1) return;
  double v[4] = {0, 0, 0, 1};
  bool ok = rc == 0 && f.size() >= 5 && !f[0].empty() && !f[1].empty() && int6(f[1], in.defde) == 0 &&
            in.defde >= 1 && real_fields(f, 2, 3, v);
  if (ok && f.size() >= 6) ok = real_fields(f, 5, 1, v + 3);
  if (!ok) {
    ierr = 3;
    return report(start, idrec, 408, strin);
  }
  in.x = v[0], in.y = v[1], in.z = v[2], in.s = v[3];
  if (mode == 1) write_owner(in.defde, idrec, 408, itran, isub);
}

void read308(int& recno, char* strin, int idrec, int itran, int isub, int mode, std::vector<int>& members, int& ierr,
             int& ieof) {
  const int start = recno;
  std::vector<std::string> f;
  members.clear();
  const int rc = begin_record(recno, strin, mode, idrec, f, ierr, ieof);
  if (rc == 1) return;
  int n = 0;
  bool ok = rc == 0 && f.size() >= 4 && !f[2].empty() && !f[3].empty() && int6(f[3], n) == 0;
  if (ok && n < 1) {
    iges_msg("NO. OF ENTITY IN SUBFIGURE <= 0");
    ok = false;
  }
  if (ok && n > MEMBERMAX) {
    iges_msg("NUMBER OF ENTITIES IN SUBFIGURE > " + inum(MEMBERMAX));
    ok = false;
  }
  for (int k = 0; ok && k < n && std::size_t(4 + k) < f.size(); ++k) {
    int de = 0;
    ok = !f[std::size_t(4 + k)].empty() && int6(f[std::size_t(4 + k)], de) == 0 && de >= 1;
    if (ok) members.push_back(de);
  }
  if (!ok) {
    ierr = 3;
    members.clear();
    return report(start, idrec, 308, strin);
  }
  if (mode == 1)
    for (int de : members) write_owner(de, idrec, 308, itran, isub);
}

// The placement of an instance in its enclosing frame: the definition's
// own matrix, the scale, the translation, the instance's matrix.
Xform placement(const Xform& outer, int defmatrix, const Inst408& in, int instmatrix) {
  Xform f{{1, 0, 0, 0, 1, 0, 0, 0, 1}, {0, 0, 0}};
  if (defmatrix > 0) MATCHAIN(defmatrix), f = CURXFM;
  const Xform st{{in.s, 0, 0, 0, in.s, 0, 0, 0, in.s}, {in.x, in.y, in.z}};
  MATCOMP(f, st);
  if (instmatrix > 0) MATCHAIN(instmatrix), MATCOMP(f, CURXFM);
  MATCOMP(f, outer);
  return f;
}

void SETOWNER(int de, int owner) {
  DirParRecord dp;
  ParDirRecord pd;
  if (de < 1 || owner < 1 || !read_dirpar(owner, dp) || dp.prec < 1 || !read_pardir(dp.prec, pd) || pd.de < 1)
    return;
  write_owner(de, pd.de, dp.type, pd.matrix, pd.sub);
}

struct Queued {
  int defde, instde;
  Inst408 in;
  int instmatrix;
  Xform outer;
};

}  // namespace

void READT408(int& recno, char* strin, const ParDirRecord& pd, int mode, int& ierr, int& ieof) {
  read408(recno, strin, pd.de, pd.matrix, pd.sub, mode, LAST408, ierr, ieof);
}

void READT308(int& recno, char* strin, const ParDirRecord& pd, int mode, int& ierr, int& ieof) {
  std::vector<int> members;
  read308(recno, strin, pd.de, pd.matrix, pd.sub, mode, members, ierr, ieof);
}

void PROC408(const ParDirRecord& ipd, int mode) {
  const Xform id{{1, 0, 0, 0, 1, 0, 0, 0, 1}, {0, 0, 0}};
  DirParRecord idp;
  const int recno = read_dirpar(ipd.de, idp) ? idp.prec : 0;
  auto error_exit = [&] {
    iges_msg("READING ERROR ON P RECORD " + inum(recno));
    iges_msg("IDREC =" + inum(ipd.de) + " ITYPE = 408");
  };
  const int saved_density = DENSITY;
  DENSITY = 1;
  std::vector<Queued> queue = {{LAST408.defde, ipd.de, LAST408, ipd.matrix, id}};
  int de = ipd.de;
  if (mode == 2) MARKDONE(de, recno);
  for (std::size_t q = 0; q < queue.size(); ++q) {
    const Queued cur = queue[q];
    if (cur.defde < 1) continue;
    DirParRecord ddp;
    ParDirRecord dpd;
    char line[82];
    if (!read_dirpar(cur.defde, ddp) || ddp.prec < 1) return error_exit();
    if (ddp.type != 308) {
      iges_msg("SUBFIGURE INSTANCE POINTS TO TYPE " + inum(ddp.type));
      return error_exit();
    }
    if (!read_pardir(ddp.prec, dpd) || !read_parline(ddp.prec, line)) return error_exit();
    ++IGESCNT.nent;
    SETOWNER(cur.defde, cur.instde);
    int rec = ddp.prec, ierr = 0, ieof = 0;
    std::vector<int> members;
    read308(rec, line, dpd.de, dpd.matrix, dpd.sub, mode, members, ierr, ieof);
    if (ierr == 1) return error_exit();
    if (ierr != 0) continue;
    // Each definition is placed by its own instance within the frame of
    // the instance that enclosed it.
    const Xform frame = placement(cur.outer, dpd.matrix, cur.in, cur.instmatrix);
    for (int m : members) {
      DirParRecord mdp;
      ParDirRecord mpd;
      if (!read_dirpar(m, mdp) || mdp.prec < 1 || !read_pardir(mdp.prec, mpd) || !read_parline(mdp.prec, line))
        return error_exit();
      INSTMEMBER = mpd.de;
      ++IGESCNT.nent;
      if (mdp.type == 408) {
        if (int(queue.size()) > QUEUEMAX) {
          iges_msg("NUMBER OF SUBFIG INTANCE EXCEEDS 1000");
          continue;
        }
        Inst408 in;
        int r = mdp.prec, e = 0, eof = 0;
        read408(r, line, mpd.de, mpd.matrix, mpd.sub, mode, in, e, eof);
        if (e != 0) continue;
        queue.push_back({in.defde, mpd.de, in, mpd.matrix, frame});
        SETOWNER(mpd.de, dpd.de);
        if (mode == 2) MARKDONE(mpd.de, mdp.prec);
        continue;
      }
      INSUBFIG = 1;
      INSTFRAME = frame;
      INSTFRAMESET = 1;
      const int r = iges_dispatch(mdp.type, IGESPASS, mdp.prec, line, mpd);
      if (r != 0) break;
    }
  }
  INSUBFIG = 0;
  INSTFRAMESET = 0;
  DENSITY = saved_density;
}
