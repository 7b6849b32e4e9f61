#include "model/model_files.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/messages.h"
#include "base/session.h"
#include "edit/edit_kernel_hooks.h"
#include "model/compaction.h"
#include "model/dbfile.h"
#include "model/kernel_units.h"
#include "model/record_blocks.h"
#include "model/store.h"

char KDBPATH[1024];
char MODELSTARTDIR[1024];
char MSGFILENAME[1024];
int INIVELFLAG = 0;
int PARKSTATUS = 0;

namespace {

std::string trimmed(const char* text, std::size_t size) {
  std::string s(text, strnlen(text, size));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Folder of the current database file, in its resolved form, ending in a
// separator; empty when no database file is named or it has no folder.
std::string db_folder() {
  std::string db = trimmed(DBPATH, sizeof DBPATH);
  std::size_t cut = db.find_last_of("/\\");
  if (cut == std::string::npos) return {};
  std::string folder = db.substr(0, cut + 1);
  char real[PATH_MAX];
  if (realpath(folder.c_str(), real)) {
    folder = real;
    if (folder.back() != '/') folder += '/';
  }
  return folder;
}

// Name on disk of a file of the model scratch set: the database folder,
// the database base name and the extension of `name`.
std::string set_file_name(const char* name) {
  std::string full = db_folder() + name;
  char result[1024];
  kernel_file_name(full.c_str(), result);
  return result;
}

}  // namespace

void kernel_file_name(const char* name, char* result) {
  int length = int(std::strlen(name));
  const int result_length = 1023;
  result[0] = 0;
  make_scratch_name(name, length, result, result_length);
  result[1023] = 0;
  std::string s = trimmed(result, 1024);
  std::memcpy(result, s.c_str(), s.size() + 1);
}

void OPENSCRSET(int& status) {
  status = 0;
  for (int unit : {LUNSCR, LUNFAC, LUNBCN, LUNLOD, LUNMSG, LUNBIT})
    if (unit_close(unit, true) != 0) break;

  struct SetFile {
    int unit;
    const char* name;
    UnitForm form;
  };
  const SetFile files[] = {
      {LUNSCR, "kestrova.scr", UNIT_UNFORMATTED}, {LUNFAC, "kestrova.fac", UNIT_UNFORMATTED},
      {LUNBCN, "kestrova.bcn", UNIT_UNFORMATTED}, {LUNLOD, "kestrova.lod", UNIT_UNFORMATTED},
      {LUNMSG, "kestrova.msg", UNIT_FORMATTED},   {LUNBIT, "kestrova.bit", UNIT_FORMATTED},
  };
  for (const SetFile& f : files) {
    std::string path = set_file_name(f.name);
    if (unit_open(f.unit, path.c_str(), f.form) != 0) {
      ring_bell();
      store_msg(101820, path.c_str());
      status = -1;
      return;
    }
    if (f.unit == LUNMSG) {
      std::memset(MSGFILENAME, ' ', sizeof MSGFILENAME);
      std::size_t n = std::min(path.size(), sizeof MSGFILENAME - 1);
      std::memcpy(MSGFILENAME, path.data(), n);
      MSGFILENAME[sizeof MSGFILENAME - 1] = 0;
    }
    if (f.unit == LUNMSG || f.unit == LUNBIT) unit_rewind(f.unit);
  }
}

int OPENSESFILE(const char* path, const int& stepwise) {
  if (unit_open_old(LUNSES, path, UNIT_FORMATTED) != 0) return -1;
  SESSTEP = stepwise == 1 ? 1 : 0;
  SESPLAY = 1;
  return 0;
}

void CLOSESCRSET() {
  unit_close_delete(LUNSCR);
  // A session file being replayed is the user's own file: it is kept.
  unit_close(LUNSES, false);
  unit_close_delete(LUNFAC);
  unit_close_delete(LUNBCN);
  unit_close_delete(LUNLOD);
  if (INIVELFLAG == 1) unit_close_delete(4);
  unit_close_delete(LUNBIT);
  unit_close(LUNMSG, true);

  const std::pair<int, const char*> sets[] = {{LUNNST, "kestrova.nst"}, {LUNEST, "kestrova.est"}};
  for (const auto& [unit, name] : sets) {
    std::string path = set_file_name(name);
    if (unit_open(unit, path.c_str()) == 0) unit_close(unit, true);
  }
}

// ---------------------------------------------------------------------------
// Line parking.

namespace {

constexpr int PT_BLOCK = 20000;
constexpr int INT_BLOCK = 60000;
constexpr int REAL_BLOCK = 60000;

int write_parked(int unit) {
  int st = 0;
  int sw[2] = {SHOWLN, SHOWSF};
  if (unit_write(unit, sw, sizeof sw) != 0) return -1;
  if (unit_write(unit, &NLINE, sizeof NLINE) != 0) return -1;
  if (NLINE > 0 && unit_write(unit, &LINEPK[1], sizeof(int) * std::size_t(NLINE)) != 0) return -1;
  if (unit_write(unit, &NLPT, sizeof NLPT) != 0) return -1;
  const int three = 3, pt_block = PT_BLOCK, int_block = INT_BLOCK, real_block = REAL_BLOCK;
  WRITEBLK2(&LINEXYZ[1][0], nullptr, unit, NLPT, three, pt_block, 1, st);
  if (st != 0) return -1;
  int pools[6] = {SIPOOL.n, SIPOOL.cap, SRPOOL.n, SRPOOL.cap, SCPXYZ.n, SCPXYZ.cap};
  if (unit_write(unit, pools, sizeof pools) != 0) return -1;
  WRITEBLK(nullptr, &SIPOOL.v[1], nullptr, unit, SIPOOL.n, int_block, BLK_INT, st);
  if (st != 0) return -1;
  WRITEBLK(&SRPOOL.v[1], nullptr, nullptr, unit, SRPOOL.n, real_block, BLK_FLOAT, st);
  if (st != 0) return -1;
  WRITEBLK2(&SCPXYZ.v[1][0], nullptr, unit, SCPXYZ.n, three, pt_block, 1, st);
  return st != 0 ? -1 : 0;
}

// Reads the parked tables into local copies first, so that a damaged file
// changes nothing but the line table, which stays empty.
int read_parked(int unit) {
  int sw[2];
  int nline = 0, nlpt = 0;
  if (unit_read(unit, sw, sizeof sw) != 0) return -1;
  if (unit_read(unit, &nline, sizeof nline) != 0 || nline < 0 || nline > LINE_SLOTS) return -1;
  if (nline > 0 && unit_read(unit, &LINEPK[1], sizeof(int) * std::size_t(nline)) != 0) return -1;
  if (unit_read(unit, &nlpt, sizeof nlpt) != 0 || nlpt < 0 || nlpt > LPT_SLOTS) return -1;
  int st = 0;
  const int three = 3, pt_block = PT_BLOCK, int_block = INT_BLOCK, real_block = REAL_BLOCK;
  const int no_len = 0;
  READBLK2(&LINEXYZ[1][0], nullptr, unit, nlpt, three, pt_block, 1, st);
  if (st != 0) return -1;
  int pools[6];
  if (unit_read(unit, pools, sizeof pools) != 0) return -1;
  if (pools[0] < 0 || pools[0] > SIPOOL_SLOTS || pools[2] < 0 || pools[2] > SRPOOL_SLOTS ||
      pools[4] < 0 || pools[4] > SCPXYZ_SLOTS)
    return -1;
  // The pools go into copies first: a file damaged inside them leaves the
  // surfaces in memory as they are.
  std::vector<int> ipool(std::size_t(pools[0]) + 1);
  std::vector<float> rpool(std::size_t(pools[2]) + 1), cpool(3 * std::size_t(pools[4]) + 3);
  READBLK(nullptr, ipool.data(), nullptr, no_len, unit, pools[0], int_block, BLK_INT, st);
  if (st != 0) return -1;
  READBLK(rpool.data(), nullptr, nullptr, no_len, unit, pools[2], real_block, BLK_FLOAT, st);
  if (st != 0) return -1;
  READBLK2(cpool.data(), nullptr, unit, pools[4], three, pt_block, 1, st);
  if (st != 0) return -1;
  std::memcpy(&SIPOOL.v[1], ipool.data(), sizeof(int) * std::size_t(pools[0]));
  std::memcpy(&SRPOOL.v[1], rpool.data(), sizeof(float) * std::size_t(pools[2]));
  std::memcpy(&SCPXYZ.v[1][0], cpool.data(), sizeof(float) * 3 * std::size_t(pools[4]));
  SIPOOL.n = pools[0];
  SIPOOL.cap = pools[1];
  SRPOOL.n = pools[2];
  SRPOOL.cap = pools[3];
  SCPXYZ.n = pools[4];
  SCPXYZ.cap = pools[5];
  SHOWLN = sw[0];
  SHOWSF = sw[1];
  NLINE = nline;
  NLPT = nlpt;
  return 0;
}

}  // namespace

void PARKLINES(const int& unit, const void*, const void*) {
  const int ignored = 0;
  ALLOCWORK(&ignored, &ignored, &ignored);
  std::string path = set_file_name("kestrova.ptl");
  PARKSTATUS = -1;
  if (unit_open(unit, path.c_str()) != 0) return;
  unit_rewind(unit);
  int showln = SHOWLN, showsf = SHOWSF;
  if (write_parked(unit) != 0) {
    SHOWLN = showln;
    SHOWSF = showsf;
    unit_close_delete(unit);
    return;
  }
  unit_flush(unit);
  SHOWLN = 0;
  SHOWSF = 0;
  NLINE = 0;
  NLPT = 0;
  PARKSTATUS = 0;
}

void UNPARKLINES(const int& unit, const void*, const void*) {
  const int ignored = 0;
  FREEWORK(&ignored, &ignored, &ignored);
  PARKSTATUS = -1;
  if (!unit_is_open(unit)) return;  // nothing parked
  unit_rewind(unit);
  if (read_parked(unit) != 0) {
    NLINE = 0;
    NLPT = 0;
    store_msg(109003, unit_path(unit));
    unit_close(unit, false);  // the file stays for a later look
    return;
  }
  unit_close_delete(unit);
  PARKSTATUS = 0;
}

void RESTSRFCOPY(const int&) { store_msg(101845, ""); }
