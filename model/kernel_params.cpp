// The kernel's parameters from the default settings, and the model start
// that the file manager hands over to.
#include "model/kernel_params.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "base/defaults.h"
#include "base/questions.h"
#include "base/messages.h"
#include "base/session.h"
#include "analysis/analysis_setup.h"
#include "analysis/toolsetup/mesh_control.h"
#include "graphics/model_display.h"
#include "model/db_tables.h"
#include "model/kernel_text.h"
#include "model/model_files.h"
#include "model/store.h"
#include "mesh/surf_mesh_cmd.h"

namespace fs = std::filesystem;

KernelParams KPARAM;
ToolContactTable TOOLCONTACT;
float STRESSFAC = 1.0f, DENSFAC = 1.0f;
int ELEM2DTRI = 0;
int SURFIDXMAP[32000];

namespace {

int key_int(const char* key, int fallback) {
  int state = -1, value = 0;
  get_default_int(key, int(std::strlen(key)), state, value);
  return state < 0 ? fallback : value;
}

float key_float(const char* key, float fallback) {
  int state = -1;
  float value = 0.0f;
  get_default_float(key, int(std::strlen(key)), state, value);
  return state < 0 ? fallback : value;
}

// The text of a key, or null when the key is not found.
const char* key_text(const char* key) {
  static char text[DEFAULT_VALUE_SIZE];
  int state = -1;
  text[0] = 0;
  get_default_str(key, int(std::strlen(key)), state, text);
  text[DEFAULT_VALUE_SIZE - 1] = 0;
  return state < 0 ? nullptr : text;
}

// Values are compared by their first letters (the settings are stored in
// lower case).
bool starts(const char* text, const char* word) {
  return text && std::strncmp(text, word, std::strlen(word)) == 0;
}

void reset_kernel_state() {
  for (int& s : SURFIDXMAP) s = -1;
  std::memset(&KPARAM, 0, sizeof KPARAM);
  std::memset(&TOOLCONTACT, 0, sizeof TOOLCONTACT);
  PLNORM = -1;
  KPARAM.cmd_mode = 0;
  KPARAM.draw_type_code = 1;
  KPARAM.unit_factor[0] = KPARAM.unit_factor[1] = 1.0f;
  static const char* const tools[4] = {"BLANK", "PUNCH", "DIE", "BINDER"};
  std::memset(TOOLNAMES.names, ' ', sizeof TOOLNAMES.names);
  for (int t = 0; t < 4; ++t) {
    std::memcpy(TOOLNAMES.names[t], tools[t], std::strlen(tools[t]));
    TOOLREC.toolnum[t] = t + 1;
  }
  TOOLREC.count = 4;
}

}  // namespace

void read_kernel_params() {
  reset_kernel_state();
  KernelParams& k = KPARAM;
  k.mesh_tri = starts(key_text("2d element type"), "triangle") ? 1 : 0;
  const char* t = key_text("1d element type");
  k.line_elem_type = starts(t, "rod") ? 1 : starts(t, "plotel") ? 2 : 0;
  k.line_mesh_method = starts(key_text("1d mesh method"), "size") ? 1 : 0;
  k.auto_surf_mesh = starts(key_text("auto surface mesh"), "yes") ? 1 : 0;
  k.auto_plate_normal = starts(key_text("auto plate normal"), "yes") ? 1 : 0;
  k.tool_max_size = key_float("tool mesh maximum size", 30.0f);
  k.tool_min_size = key_float("tool mesh minimum size", 0.5f);
  k.tool_chordal = key_float("tool mesh chordal", 0.15f);
  k.tool_angle = key_float("tool mesh angle", 20.0f);
  k.ignore_hole_size = key_float("ignore hole size", 0.0f);
  k.fixed_mesh_size = key_float("fixed mesh size", 15.0f);
  k.surf_gap_tol = key_float("surface gap tolerance", 2.5f);
  if (starts(key_text("gravity load"), "yes")) k.gravity_load = 1;
  k.term_endmas = key_float("termination_endmas", 0.0f);
  t = key_text("timestep_dt2ms");
  k.dt2ms = t && starts(t, "no") ? 0 : 999;
  t = key_text("data compress");
  k.data_compress = t && starts(t, "no") ? 1 : 2;
  k.shell_theory = key_int("shell_theory", 2);
  k.shell_bwc = key_int("shell_bwc", 2);
  k.shell_proj = key_int("shell_proj", 0);
  k.output_npopt = key_int("output_npopt", 1);
  k.uniform_level = key_int("uniform level", 0);
  k.adpene = key_int("adaptmesh_adpene", 1);
  k.remesh_thick = key_float("remesh thick", -0.5f);
  k.factin = key_float("initial factor(factin)", 0.0f);
  k.dfactr = key_float("increase(dfactr)", 0.0f);
  k.orientation = key_int("orientation", 0);
  k.max_adapt_elems = key_int("maximum adaptive element number", 0);
  k.imp_dt0 = key_float("implicit general dt0", 0.001f);
  k.imp_imform = key_int("implicit general imform", 2);
  k.imp_nsbs = key_int("implicit general nsbs", 4);
  k.imp_nsolvr = key_int("implicit solution nsolvr", 2);
  k.imp_ilimit = key_int("implicit solution ilimit", 1);
  k.imp_maxref = key_int("implicit solution maxref", 1000);
  k.imp_dctol = key_float("implicit solution dctol", 0.001f);
  k.imp_ectol = key_float("implicit solution ectol", 1.0f);
  k.imp_lstol = key_float("implicit solution lstol", 0.0f);
  k.imp_dnorm = key_int("implicit solution dnorm", 0);
  k.imp_nlnorm = key_int("implicit solution nlnorm", 2);
  k.imp_lsolvr = key_int("implicit solver lsolvr", 5);
  k.imp_iteopt = key_int("implicit auto iteopt", 200);
  k.imp_itewin = key_int("implicit auto itewin", 0);
  k.imp_dtmax = key_float("implicit auto dtmax", 0.003f);
  k.imp_stab_scale = key_float("implicit stabilization scale", 0.005f);
  k.dynain_output = starts(key_text("dynain output"), "yes") ? 1 : 0;
  k.output_times = key_int("output times", 100);
  k.accuracy_stress = key_int("accuracy stress", 0);
  k.accuracy_node = key_int("accuracy node", 1);
  k.bead_box_on = starts(key_text("draw bead box on"), "yes") ? 1 : 0;
  k.bead_box_size = 200.0f;
  float size = key_float("draw bead box size", 200.0f);
  if (size > 0.0f) k.bead_box_size = size;
  t = key_text("adaptive mesh");
  k.adaptive_mesh = t && starts(t, "no") ? 0 : 1;
  k.seamless = starts(key_text("seamless"), "yes") ? 1 : 0;
  t = key_text("stroke direction");
  ISTROKE = starts(t, "x") ? 1 : starts(t, "y") ? 2 : 3;
  int draw = key_int("draw type", 1);
  k.draw_type_code = draw == 1 ? 3 : (draw == 2 || draw == 4 || draw == 5) ? draw : 1;
  k.contact_gap = key_float("contact gap", 0.6f);
  k.hourglass = key_int("houglass", 4);
  k.slsfac = key_float("contact_slsfac", 0.01f);
  k.ischk = key_int("contact_ischk", 2);
  k.shlthk = key_int("contact_shlthk", 1);
  k.penopt = key_int("contact_penopt", 4);
  k.thkchg = key_int("contact_thkchg", 0);
  k.xpexe = key_float("contact_xpexe", 4.0f);
  k.d3plot_states = key_int("states in d3plot", 20);
  k.ncpu = key_int("parallel_ncpu", 1);
  k.maxint = key_int("integration_maxint", 3);
  k.n_adapt = key_int("number of adaption", 40);
  k.adapt_options = key_int("adaptive options", 2);
  k.refine_levels = key_int("refinement levels", 4);
  k.error_tol = key_float("error tolerance", 5.0f);
  k.min_adapt_size = key_float("minimum adaptive element size", 1.0f);
  k.pass_flag = key_int("pass flag", 1);

  switch (key_int("unit system", 1)) {
    case 2: k.unit_factor[0] = 1.0f, k.unit_factor[1] = 1e6f, k.gravity_acc = 0.00981f, k.small_tol = 2e-7f; break;
    case 3: k.unit_factor[0] = 0.001f, k.unit_factor[1] = 1000.0f, k.gravity_acc = 0.00981f, k.small_tol = 2e-7f; break;
    case 4: k.unit_factor[0] = 1e6f, k.unit_factor[1] = 1e12f, k.gravity_acc = 9.81f, k.small_tol = 2e-4f; break;
    default: k.unit_factor[0] = 1.0f, k.unit_factor[1] = 1.0f, k.gravity_acc = 9810.0f, k.small_tol = 2e-4f; break;
  }
  k.view_with_stroke = starts(key_text("view with stroke direction"), "yes") ? 1 : 0;

  int iface = key_int("contact interface", 5);
  if (iface < 1 || iface > 9) iface = 5;
  ToolContactTable& c = TOOLCONTACT;
  const float fr_s = key_float("static friction", 0.0f), fr_d = key_float("dynamic friction", 0.0f);
  const float damp = key_float("damping coefficient", 0.0f);
  const float sfs = key_float("scale factor slave", 0.0f), sfm = key_float("scale factor master", 0.0f);
  const float sst = key_float("slave surface thickness", 0.0f);
  const float mst = key_float("master surface thickness", 0.0f);
  const float dens = key_float("tooling mass density", 0.0f);
  const float youngs = key_float("tooling youngs modulus", 0.0f);
  const float poisson = key_float("tooling poissons ratio", 0.0f);
  const float shell = key_float("tooling shell thickness", 0.0f);
  const float decay = key_float("decay coefficient", 0.0f);
  const float viscous = key_float("viscous friction", 0.0f);
  const float soft = key_float("soft constraint", 0.0f);
  const int pen = key_int("penetration check", 0);
  const int pss = key_int("print slave side forces", 0);
  const int pms = key_int("print master side forces", 0);
  for (int s = 0; s < TOOL_SLOTS; ++s) {
    c.interface[s] = iface;
    c.pen_check[s] = pen, c.print_slave[s] = pss, c.print_master[s] = pms;
    c.static_friction[s] = fr_s, c.dynamic_friction[s] = fr_d, c.damping[s] = damp;
    c.sf_slave[s] = sfs, c.sf_master[s] = sfm, c.slave_thick[s] = sst, c.master_thick[s] = mst;
    c.density[s] = dens * 1e-9f * k.unit_factor[1];
    c.youngs[s] = youngs * 100000.0f * k.unit_factor[0];
    c.poisson[s] = poisson, c.shell_thick[s] = shell;
    c.decay[s] = decay, c.viscous[s] = viscous, c.soft[s] = soft;
    c.limit[s] = 1e20f;
  }
  // The surface mesh parameter record takes its default-file options.
  READUSERDEFAULTS();
  load_mesh_control_defaults();
}

namespace {

std::string db_path_text() {
  char path[1024];
  int state = 0;
  const int length = int(sizeof path) - 1;
  get_db_file_name_f("", path, length, state);
  if (state == 0) return {};
  path[length] = 0;
  std::string db(path);
  while (!db.empty() && (db.back() == ' ' || db.back() == 0)) db.pop_back();
  return db;
}

bool same_contents(const std::string& a, const std::string& b) {
  std::error_code ec;
  if (!fs::is_regular_file(a, ec) || !fs::is_regular_file(b, ec)) return false;
  if (fs::file_size(a, ec) != fs::file_size(b, ec) || ec) return false;
  std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
  if (!fa || !fb) return false;
  char ba[65536], bb[65536];
  while (fa && fb) {
    fa.read(ba, sizeof ba);
    fb.read(bb, sizeof bb);
    if (fa.gcount() != fb.gcount()) return false;
    if (std::memcmp(ba, bb, size_t(fa.gcount())) != 0) return false;
  }
  return fa.eof() && fb.eof();
}

void print_message_line(const std::string& text) {
  std::string line = text;
  print_text_f(line.c_str(), int(line.size()));
}

}  // namespace

void init_kernel_model(int& choice, const int& mode) {
  read_kernel_params();
  const std::string db = db_path_text();
  STRESSFAC = KPARAM.unit_factor[0];
  DENSFAC = KPARAM.unit_factor[1];

  if (mode == -1) {
    if (db.empty() || !std::ifstream(db, std::ios::binary)) {
      ring_bell();
      print_message_line(db);
      store_msg(100131, db.c_str());
      return;
    }
  } else {
    std::error_code ec;
    if (!db.empty() && fs::exists(db, ec)) {
      // The new model takes the name of an existing file: the file goes
      // only when its copy beside it (made by the file manager) holds the
      // same bytes; otherwise it stays where it is.
      if (!same_contents(db, db + ".old")) {
        ring_bell();
        store_msg(109171, db.c_str());
        choice = -1;
      } else if (!fs::remove(db, ec) || ec) {
        ring_bell();
        store_msg(109172, db.c_str());
        choice = -1;
      }
    }
    if (choice != -1) {
      switch (choice) {
        case 0: KPARAM.draw_type_code = 3; break;
        case 1: case 3: case 4: KPARAM.draw_type_code = choice + 1; break;
        default: KPARAM.draw_type_code = 1; break;
      }
      if (choice == 3) {
        KPARAM.hourglass = 4;
        KPARAM.implicit_on = 1;
        KPARAM.imp_dt0 = 0.001f;
        KPARAM.imp_imform = 2;
        KPARAM.imp_nsbs = 4;
      }
    }
    switch (mode) {
      case 1: STRESSFAC = 1.0f, DENSFAC = 1e6f; break;
      case 2: STRESSFAC = 0.001f, DENSFAC = 1000.0f; break;
      case 3: STRESSFAC = 1e6f, DENSFAC = 1e12f; break;
      default: STRESSFAC = 1.0f, DENSFAC = 1.0f; break;
    }
    KPARAM.unit_factor[0] = STRESSFAC;
    KPARAM.unit_factor[1] = DENSFAC;
    for (int s = 0; s < TOOL_SLOTS; ++s) {
      TOOLCONTACT.density[s] = key_float("tooling mass density", 0.0f) * 1e-9f * DENSFAC;
      TOOLCONTACT.youngs[s] = key_float("tooling youngs modulus", 0.0f) * 100000.0f * STRESSFAC;
    }
  }
  ANASETUP.unit_factor[0] = STRESSFAC;
  ANASETUP.unit_factor[1] = DENSFAC;
  ANASETUP.draw_type = KPARAM.draw_type_code;
  UNITFACT[0] = STRESSFAC;
  UNITFACT[1] = DENSFAC;

  int status = 0;
  OPENSCRSET(status);
  if (status != 0) {
    ring_bell();
    choice = -1;
    return;
  }
  MODELINITDONE = 1;
  if (mode == -1) {
    print_msg(109173, db.c_str());
    std::string text = db;
    int result = open_db_file_f(text.data(), int(text.size()));
    if (result < 0) return;
  } else {
    static const char* const toggle[5] = {"TOGGLE DRAW ", "INVERTED    ", "GRAVITY ONLY",
                                         "SPRING BACK ", "USER DEFINE "};
    static const char* const action[5] = {"DOUBLE ACTION", "SINGLE ACTION", "GRAVITY ONLY ",
                                         "SPRING BACK  ", "USER DEFINE  "};
    const int code = KPARAM.draw_type_code;
    const char* const* names = key_int("draw type option", 1) == 1 ? toggle : action;
    if (code >= 1 && code <= 5) print_msg(109170, names[code - 1]);
  }
  REDRAWMODEL();
}
