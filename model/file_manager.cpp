#include "model/file_manager.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "analysis/curves/load_curve_store.h"
#include "analysis/standins_frame.h"
#include "base/defaults.h"
#include "base/messages.h"
#include "base/session.h"
#include "base/questions.h"
#include "autosetup/autosetup.h"
#include "edit/active_window.h"
#include "edit/display_switches.h"
#include "geometry/interface_conversion.h"
#include "geometry/lcs_table.h"
#include "graphics/graphics.h"
#include "graphics/standins_frame.h"
#include "model/compaction.h"
#include "model/db_tables.h"
#include "model/kernel_params.h"
#include "model/kernel_units.h"
#include "model/model_files.h"
#include "model/parts.h"
#include "model/set_records.h"
#include "model/store.h"

namespace fs = std::filesystem;

// The part structures of the model display (model/part_ops.h, whose material
// tables clash with the database tables used here).
void delete_part_structs();

char KTEXT20A[20], KTEXT20B[20];
float VIEWZOOM = 1.0f;
int HILITEFLAGS = 0;
int COLTAB500[500];
int SHADEWORDS[7] = {-1, -1, 0, 0, -1, 0, 1};

namespace {

// New model over an existing file: keep a copy named <file>.old beside it.
// The full names are used (never cut), and the model initialisation removes
// the original only when the copy holds the same bytes.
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
  // The copy is made by file names in the database's own folder; a folder
  // that cannot be entered is reported, the copy is still attempted.
  char cwd[1024];
  get_cwd_short(cwd, sizeof cwd);
  fs::path folder = fs::path(db).parent_path();
  if (!folder.empty()) {
    fs::current_path(folder, ec);
    if (ec) store_msg(101755, folder.string().c_str());
  }
  std::string old = db + ".old";
  fs::copy_file(db, old, fs::copy_options::overwrite_existing, ec);
  std::error_code ec2;
  if (ec || fs::file_size(old, ec2) != fs::file_size(db, ec2) || ec2) store_msg(109004, old.c_str());
  if (!folder.empty()) {
    fs::current_path(cwd, ec);
    if (ec) store_msg(101755, cwd);
  }
}

// View, graphics structures, display state and highlight of a fresh model.
void reset_view_and_display() {
  VIEWWIN[0] = -100.0f;
  VIEWWIN[1] = 4095.0f;
  VIEWWIN[2] = -100.0f;
  VIEWWIN[3] = 3500.0f;
  VIEWZNF[0] = -1000.0f;
  VIEWZNF[1] = 1000.0f;
  std::memset(VIEWAXES, 0, sizeof VIEWAXES);
  VIEWAXES[0][0] = VIEWAXES[1][1] = VIEWAXES[2][2] = 1.0f;
  apply_view_change(VIEWWIN[0], VIEWWIN[1], VIEWWIN[2], VIEWWIN[3]);
  const int off = 0;
  set_depth_test(off);
  set_blending(off);
  lighting_off();

  delete_part_structs();
  delete_check_struct();
  if (POSTEACH != 1) create_check_struct();
  delete_annotation_list();
  if (POSTEACH != 1) create_annotation_struct();

  if (unit_is_open(LUNMSG)) unit_rewind(LUNMSG);
  std::memset(KTEXT20A, ' ', sizeof KTEXT20A);
  std::memset(KTEXT20B, ' ', sizeof KTEXT20B);

  SHRINK = 0.0f;
  VIEWZOOM = 1.0f;
  PLNORM = -1;
  DISPOPT[1] = DISPOPT[2] = DISPOPT[4] = -1;
  DISPOPT[3] = DISPOPT[7] = 1;
  DISPOPT[8] = -1;
  static const int shade[7] = {-1, -1, 0, 0, -1, 0, 1};
  std::memcpy(SHADEWORDS, shade, sizeof shade);
  CLIPON = 0;
  IDRAW = -1;
  HILITEFLAGS = 0;
}

void reset_model_tables() {
  reset_model_store();
  NMAT = 0;
  reset_load_curve_store();
  ELEM2DTRI = 0;
  int state = -1;
  char text[DEFAULT_VALUE_SIZE] = "";
  get_default_str("2d element type", 15, state, text);
  if (state >= 0 && std::strcmp(text, "triangle") == 0) ELEM2DTRI = 1;
  for (int k = 0; k < 500; ++k) {
    int slot = k;
    NEWPARTCOL(COLTAB500[k], slot);
  }
  int unit = 0;
  get_default_int("unit system", 11, state, unit);
  STRESSFAC = DENSFAC = 1.0f;
  if (state == 0 || state == 1) {
    if (unit == 2) STRESSFAC = 1.0f, DENSFAC = 1e6f;
    else if (unit == 3) STRESSFAC = 0.001f, DENSFAC = 1000.0f;
    else if (unit == 4) STRESSFAC = 1e6f, DENSFAC = 1e12f;
  }
  clear_db_tables();
  reset_lcs_table(COLTAB500);
  const int previous_code = ANALCODE;
  ANALCODE = 2;
  CONVERTIFACES(previous_code);
  static const char* const tools[4] = {"BLANK", "PUNCH", "DIE", "BINDER"};
  for (int t = 0; t < 4; ++t) {
    std::memcpy(TOOLNAMES.names[t], tools[t], std::strlen(tools[t]));
    TOOLREC.toolnum[t] = t + 1;
  }
  TOOLREC.count = 4;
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

void reset_model_workspace() {
  reset_view_and_display();
  reset_model_tables();
}

void FMGRCMD(const int& command, const int& draw_type, const int& unit_system) {
  if (command != FMGR_OPEN && command != FMGR_NEW && command != FMGR_RESTART &&
      command != FMGR_END)
    return;
  reset_quick_setup_flag();
  close_setup_document();
  if (command == FMGR_END) {
    free_defaults();
    CLOSESCRSET();
    return;
  }
  if (command == FMGR_NEW) {
    char path[1024];
    int state = 0;
    get_db_file_name_f("", path, int(sizeof path) - 1, state);
    if (state == 0) return;
    backup_existing_db();
  }
  reset_model_workspace();
  int choice = draw_type;
  const int mode = command == FMGR_NEW ? unit_system : -1;
  if (command != FMGR_NEW) choice = 0;
  init_kernel_model(choice, mode);
}
