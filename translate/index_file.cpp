// The index file writer.
#include "translate/index_file.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "analysis/analysis_setup.h"
#include "analysis/curves/load_curve_command.h"
#include "analysis/deck_writer.h"
#include "analysis/tool_setup.h"
#include "base/defaults.h"
#include "base/messages.h"
#include "base/session.h"
#include "dieface/dieface_data.h"
#include "model/db_tables.h"
#include "model/dbfile.h"
#include "model/store.h"
#include "translate/keyword_cards.h"

namespace {

const char kRuler[] = "$---+----1----+----2----+----3----+----4----+----5----+----6----+----7----+----8\n";

std::string trimmed(const char* text, std::size_t size) {
  std::string s(text, strnlen(text, size));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The tool name of a role (its 10 characters, or fewer up to a zero byte);
// empty when no tool carries the role.
std::string tool_name(int role) {
  if (role <= 0) return "";
  for (int t = 0; t < NTOOL && t < TOOL_CAP; ++t)
    if (TOOLCODE[t] == role) return std::string(TOOLNAME[t], strnlen(TOOLNAME[t], 10));
  return "";
}

void fld_record(std::FILE* f, int k, int p) {
  const int m = PARTMAT[p];
  const int lcid = get_mat_fld_curve(m);
  float t = 0;
  GETPARTTHK(p, t);
  if (t == 0) t = 1.0f;
  float n = get_mat_hardening_n(m), r = get_mat_r_value(m);
  float es = 0;
  if (lcid > 0 && NCURVE > 0) {
    int c = 0;
    for (int i = 1; i <= NCURVE && i <= CURVE_MAX; ++i)
      if (CURVEID[i] == lcid) c = i;  // the last curve with the ID
    if (c > 0 && CURVENPT[c] > 0) {
      es = CURVEXY[c][0][1];
      for (int i = 1; i < CURVENPT[c] && i < CURVEPT_MAX; ++i) es = std::min(es, CURVEXY[c][i][1]);
    }
  }
  if (!(es > 0)) es = compute_fld0(n, t);
  const float ts = std::log(1.0f + es);
  std::fprintf(f, "*DEFINE_FLD\n");
  std::fprintf(f, "$    FLDID      LCID FLD0(E-S) FLD0(T-S)         N         T         R\n");
  std::fprintf(f, "%10d%10d%10f%10f%10f%10f%10f\n", k, lcid, double(es), double(ts), double(n), double(t), double(r));
}

}  // namespace

int write_index_file() {
  print_msg(100171, "");
  const std::string path = trimmed(FILEPATH, sizeof FILEPATH);
  std::FILE* f = path.empty() ? nullptr : std::fopen(path.c_str(), "w");
  if (!f) {
    print_msg(100172, "");
    return -1;
  }
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  std::fprintf(f, "$ qvx/KESTROVA Index File      %02d/%02d/%02d %02d:%02d:%02d\n", tm.tm_mon + 1, tm.tm_mday,
               tm.tm_year - 100, tm.tm_hour, tm.tm_min, tm.tm_sec);
  std::fprintf(f, "$ KEYWORD VERSION %02d\n$\n", 2);
  std::fprintf(f, "%s*DATABASE_FILE\n%s\n%s", kRuler, trimmed(DBPATH, sizeof DBPATH).c_str(), kRuler);
  std::fprintf(f, "*DATABASE_STATISTICS\n$     NPRT       NND       NEL       NLN      NSRF\n");
  std::fprintf(f, "%10d%10d%10d%10d%10d\n%s", NPART, NNODE, NELEM, NLINE, NSURF, kRuler);
  int unit = -1;
  const char* unit_text = "UnKnow ";
  if (UNITDENS == 1.0f) unit = 0, unit_text = "MM, TON, SEC, N ";
  else if (UNITDENS == 1e6f) unit = 1, unit_text = "MM, G, MSEC, N  ";
  else if (UNITDENS == 1000.0f) unit = 2, unit_text = "MM, KG, MSEC, KN ";
  else if (UNITDENS >= 9.9e11f) unit = 3, unit_text = "M, KG, SEC, N ";
  std::fprintf(f, "*DATABASE_UNIT\n$     NUNT          DESCRIPTIN\n%10d          %s\n%s", unit, unit_text, kRuler);
  int state = 0, option = 0;
  get_default_int("draw type option", 16, state, option);
  const bool toggle = state == 1 && option == 1;
  const char* texts[6] = {"Unknown",          toggle ? "Toggle draw (3)" : "Double action (3)",
                          toggle ? "Inverted draw (2)" : "Single action (2)", "Gravity only (1)",
                          "Spring Back (4)",  "User define (5)"};
  const int dt = DRAWTYPE >= 1 && DRAWTYPE <= 5 ? DRAWTYPE : 0;
  std::fprintf(f, "*DRAW_TYPE\n$     TYPE          DESCRIPTIN\n%10d          %s\n%s", dt, texts[dt], kRuler);
  const int dir = ISTROKE >= 1 && ISTROKE <= 3 ? ISTROKE : 0;
  const char* dirs[4] = {"Unknown", "X ", "Y ", "Z "};
  std::fprintf(f, "*DRAW_DIRECTION\n$    DIRCT          DESCRIPTIN\n%10d          %s\n", dir, dirs[dir]);
  if (NPART > 0 && NNODE > 0 && NELEM > 0) {
    std::fprintf(f, "%s*PART_KV\n$PARTNAME                               TOOLNAME\n", kRuler);
    std::fprintf(f, "$      PID     SECID       MID     FLDID\n");
    int fld = 0;
    for (int p = 1; p <= NPART; ++p) {
      const std::string name(PARTNAME[p], PARTNAME_LEN);
      const std::string tool = tool_name(PARTROLE[p]);
      if (tool.size() >= 2) std::fprintf(f, "%-40s%s\n", name.c_str(), tool.c_str());
      else std::fprintf(f, "%s\n", name.c_str());
      const bool both = PARTMAT[p] >= 1 && PARTMAT[p] <= NMAT && PARTPROP[p] >= 1 && PARTPROP[p] <= NPROP;
      std::fprintf(f, "%10d%10d%10d%10d\n", PARTID[p], both ? PROPTAB.row1[PARTPROP[p]] : 0,
                   both ? MATTAB.row1[PARTMAT[p]] : 0, PARTROLE[p] == 1 ? ++fld : 0);
    }
    if (NMAT > 0) {
      std::fprintf(f, "%s$Material infomation:\n", kRuler);
      for (int m = 1; m <= NMAT; ++m) {
        bool used = false;
        for (int p = 1; p <= NPART && !used; ++p) used = PARTMAT[p] == m;
        if (!used) continue;
        float words[100];
        std::memcpy(words, MATTAB.parm[m], sizeof words);
        write_mat_card(m - 1, words, f);
      }
    }
    if (NPROP > 0) {
      std::fprintf(f, "%s$Section infomation:\n", kRuler);
      for (int s = 1; s <= NPROP; ++s) {
        const int type = PROPTAB.type[s];
        bool used = false;
        for (int p = 1; p <= NPART && !used; ++p) used = PARTPROP[p] == s && PARTROLE[p] > 0;
        if (type == 33 || !used) continue;
        const float* w = PROPTAB.parm[s];
        const std::string name(PROPTAB.name[s], 8);
        std::fprintf(f, type == 1 ? "*SECTION_SOLID\n" : type == 4 ? "*SECTION_TSHELL\n" : "*SECTION_SHELL\n");
        std::fprintf(f, "$PROPERTY NAME:%15s\n", name.c_str());
        if (type == 1) {
          std::fprintf(f, "$%9s%10s\n%10d%10d\n", "SID", "ELFORM", PROPTAB.row1[s], static_cast<int>(w[0]));
          continue;
        }
        std::fprintf(f, "$%9s%10s%10s%10s%10s%10s%10s\n", "SID", "ELFORM", "SHRF", "NIP", "PROPT", "QR/IRID", "ICOMP");
        std::fprintf(f, "%10d%10d%10f%10f%10f%10f\n", PROPTAB.row1[s], static_cast<int>(w[0]), double(w[1]),
                     double(w[2]), double(w[3]), double(w[4]));
        if (type != 4)
          std::fprintf(f, "$%9s%10s%10s%10s%10s\n%10f%10f%10f%10f\n", "T1", "T2", "T3", "T4", "NLOC", double(w[5]),
                       double(w[6]), double(w[7]), double(w[8]));
      }
    }
    if (fld > 0) {
      std::fprintf(f, "%s", kRuler);
      int k = 0;
      for (int p = 1; p <= NPART; ++p)
        if (PARTROLE[p] == 1) fld_record(f, ++k, p);
    }
    write_drawbead_index_records(f);
    int lines = 0, poplines = 0;
    write_popline_records(f, lines, poplines);
    std::fprintf(f, "%s*END\n", kRuler);
  }
  if (std::fclose(f) != 0) {
    print_msg(100173, "");
    return -1;
  }
  print_msg(100175, "");
  return 1;
}

int write_index_file_to(const char* path) {
  std::snprintf(FILEPATH, sizeof FILEPATH, "%s", path);
  return write_index_file();
}
