#include "model/file_manager.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/messages.h"
#include "app/startup.h"
#include "model/compaction.h"
#include "model/model_files.h"
#include "model/store.h"

namespace fs = std::filesystem;

namespace {

// New model over an existing file: keep a copy named <file>.old beside it.
// The full names are used (never cut), and the copy is checked before the
// model initialisation may remove the original.
void backup_existing_db() {
  char path[1024];
  int state = 0;
  const int length = int(sizeof path) - 1;
  get_db_file_name_f("", path, length, state);
  if (state == 0) return;
  path[length] = 0;
  std::string db(path);
  while (!db.empty() && (db.back() == ' ' || db.back() == 0)) db.pop_back();
  std::error_code ec;
  if (db.empty() || !fs::is_regular_file(db, ec)) return;
  ring_bell();
  std::string name = fs::path(db).filename().string();
  store_msg(101750, name.c_str());
  std::string old = db + ".old";
  fs::copy_file(db, old, fs::copy_options::overwrite_existing, ec);
  if (ec || fs::file_size(old, ec) != fs::file_size(db, ec)) store_msg(109004, old.c_str());
}

}  // namespace

void reset_model_store() {
  NELEM = NNODE = NLPT = NLINE = MAXLID = 0;
  NPART = CURPART = MAXPID = PSERCNT = MAXEID = MAXNID = 0;
  NSURF = MAXSID = 0;
  SIPOOL.n = SRPOOL.n = SCPXYZ.n = SLOOP.n = SLPXYZ.n = 0;
  NPROP = 0;
  for (int p = 0; p <= PART_SLOTS; ++p) {
    PARTMAT[p] = PARTPROP[p] = PARTR3[p] = 0;
    PARTTRANSP[p] = 0.0f;
  }
  std::memset(IWORK, 0, sizeof IWORK);
  DEFTRANSP = 0.75f;
  PLNORM = -1;
  NVSET = 0;
  std::memset(VSETTAB, 0, sizeof VSETTAB);
  NESET = 0;
  std::memset(ESETRENUM, 0, sizeof ESETRENUM);
  NELGROUP = 0;
  ELGROUP1.total = ELGROUP2.total = 0;
  std::memset(ELGROUP1.count, 0, sizeof ELGROUP1.count);
  std::memset(ELGROUP2.count, 0, sizeof ELGROUP2.count);
  NAFFGROUP = 0;
  NSSNSET = 0;
}

void FMGRCMD(const int& command, const int& draw_type, const int& unit_system) {
  if (command == FMGR_END) {
    CLOSESCRSET();
    return;
  }
  if (command != FMGR_OPEN && command != FMGR_NEW && command != FMGR_RESTART) return;
  if (command == FMGR_NEW) backup_existing_db();
  reset_model_store();
  int status = 0;
  OPENSCRSET(status);
}
