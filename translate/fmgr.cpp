// The import and export dispatcher: one table from translator code to the
// routine that reads or writes FILEPATH, with the refusals, the view fit
// and the conversion steps around it.
#include "translate/fmgr.h"

#include "translate/dxf_import.h"

#include <cmath>
#include <cstring>
#include <string>

#include "analysis/translator_services.h"
#include "base/defaults.h"
#include "base/messages.h"
#include "base/questions.h"
#include "base/session.h"
#include "edit/import_conversion.h"
#include "edit/name_stubs.h"
#include "geometry/convert_types.h"
#include "geometry/line_surface.h"
#include "graphics/model_display.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "graphics/standard_views.h"
#include "model/compaction.h"
#include "model/dbfile.h"
#include "model/kernel_units.h"
#include "model/scratch_names.h"
#include "model/set_records.h"
#include "model/store.h"
#include "readers/iges_entry.h"
#include "readers/own_deck_entry.h"
#include "translate/cad_translators.h"
#include "translate/fe_translators.h"
#include "translate/file_prompts.h"
#include "translate/line_data.h"
#include "translate/vda_reader.h"

namespace {

const FmgrCalls kOwnCalls = {get_iges_unit_scale, read_iges_file, READDECK, NASREAD, RDABAQUS,
                             READDYNAIN, read_dxf_file, import_stl, export_stl, WRITENODEINDEX,
                             add_bead_parts, NASWRITE};

void fit_and_redraw() {
  FITMODELVIEW();
  REDRAWMODEL();
}

// Lines read from CAD files also become plot elements in that mode.
void line_to_element_step(bool ok) {
  if (!ok || LINEELMODE != 1) return;
  LINESTOPLOTELS();
  print_msg(103359, "");
}

// Imported materials, sections, springs and types are converted when the
// default setting says "yes".
void conversion_step() {
  static const char key[] = "convert data to lsdyna";
  char value[81] = {};
  int state = -1;
  get_default_str(key, int(sizeof key - 1), state, value);
  if (state < 0 || std::strncmp(value, "yes", 3) != 0) return;
  const int source = 1;
  CONVMATPROP(source);
  CONVSPRINGS(source);
  CONVTYPES(source);
  print_msg(103368, "");
}

bool model_has_fe() { return NNODE > 0 || NELEM > 0; }

struct WorkAreas {
  bool on;
  explicit WorkAreas(bool need) : on(need) {
    if (on) ALLOCWORK();
  }
  ~WorkAreas() {
    if (on) FREEWORK();
  }
};

// The load sets and initial velocities are what the binary model and
// NASTRAN writers need the work areas for.
bool writers_need_work() { return NVELNOD > 0; }

void import_iges(int& code) {
  print_msg(103974, "");
  char saved[sizeof DBPATH];
  std::memcpy(saved, DBPATH, sizeof DBPATH);
  std::snprintf(DBPATH, sizeof DBPATH, "%s", FILEPATH);
  const int length = int(strnlen(FILEPATH, sizeof FILEPATH));
  double scale = 1.0;
  FMGRCALLS.get_iges_unit_scale(scale, FILEPATH, length);
  if (std::fabs(scale - 1.0) > 1e-5) {
    char text[64];
    std::snprintf(text, sizeof text, "%-63g", scale);
    int answer = 2;
    const int number = 104670, text_length = 63;
    ask_yes_no_msg_f(number, answer, text, text_length);
    if (answer != 1) scale = -scale;
  }
  int status = -1;
  const int flag = 0;
  FMGRCALLS.read_iges_file(flag, scale, status, FILEPATH, length);
  std::memcpy(DBPATH, saved, sizeof DBPATH);
  code = -1;
  if (status == 0) {
    fit_and_redraw();
    code = 0;
  }
}

void import_dxf() {
  print_msg(103372, "");
  FILEKIND = 103;
  int mode = 0;
  CADFILEOPEN(LUNWRK, mode);
  if (mode == -1) {
    ring_bell();
    print_msg(103373, "");
    return;
  }
  trans_channel_close(LUNWRK);
  // The whole path goes to the converter, however long it is.
  const std::string path(FILEPATH, strnlen(FILEPATH, sizeof FILEPATH));
  int result = 1;
  FMGRCALLS.read_dxf_file(path.c_str(), result);
  if (result == 0 || result > 2) {
    // The converter writes its two files into the run's scratch folder.
    const std::string name = dxf_line_file_path();
    int status = 1;
    if (trans_channel_open(LUNWRK, name.c_str(), "rb") == 0) {
      const int read_mode = 1;
      LINREAD(status, read_mode);
      line_to_element_step(status == 1);
    } else {
      status = -1;
    }
    if (result > 2) {
      print_msg(103374, "");
      if (trans_channel_open(LUNWRK, dxf_nastran_file_path().c_str(), "rb") == 0) {
        WorkAreas work(true);
        const int file_open = 1;
        FMGRCALLS.nasread(file_open, status);
        trans_channel_close(LUNWRK);
      }
    }
  }
  fit_and_redraw();
}

void export_nastran() {
  int status = 0;
  const int flag = 1;
  FMGRCALLS.writenodeindex(flag, status);
  if (status == -1) {
    ring_bell();
    print_msg(104233, "");
    return;
  }
  const int nnode = NNODE, nelem = NELEM, maxeid = MAXEID, maxnid = MAXNID, nprop = NPROP,
            maxprid = MAXPRID, npart = NPART, maxpid = MAXPID;
  FMGRCALLS.add_bead_parts();
  {
    WorkAreas work(writers_need_work());
    FMGRCALLS.naswrite();
  }
  NNODE = nnode, NELEM = nelem, MAXEID = maxeid, MAXNID = maxnid, NPROP = nprop;
  MAXPRID = maxprid, NPART = npart, MAXPID = maxpid;
}

// Blank role after a dynain import: the new parts take it over (with the
// old blank's material and section) only when the read succeeded.
void import_dynain() {
  const int before = NPART;
  int status = -1;
  FMGRCALLS.readdynain(status);
  if (status != 1) return;
  fit_and_redraw();
  int mat = 0, prop = 0;
  for (int p = 1; p <= before; ++p)
    if (PARTROLE[p] == 1) {
      PARTROLE[p] = 0;
      mat = PARTMAT[p];
      prop = PARTPROP[p];
    }
  for (int p = before + 1; p <= NPART; ++p) {
    PARTROLE[p] = 1;
    if (mat > 0) PARTMAT[p] = mat;
    if (prop > 0) PARTPROP[p] = prop;
  }
}

void compact_lines() { COMPACTLINES(LINEPK, LINEXYZ, LINEID); }
void compact_lines_surfs() {
  compact_lines();
  COMPACTSURFS();
}

void outside_import(int (*entry)(int&), int& code) {
  int status = -1;
  entry(status);
  if (status >= 0) fit_and_redraw();
  code = status;
}

void outside_export(int (*entry)(int&), int& code) {
  compact_lines_surfs();
  int status = -1;
  entry(status);
  code = status;
}

}  // namespace

FmgrCalls FMGRCALLS = kOwnCalls;
void reset_fmgr_calls() { FMGRCALLS = kOwnCalls; }

void FMGR(int& code) {
  dbfile_record("FMGR " + std::to_string(code) + " " + FILEPATH);
  switch (code) {
    case 1:
      import_iges(code);
      return;
    case 2: {
      int status = -1;
      const int mode = 0;
      LINREAD(status, mode);
      if (status == 1) line_to_element_step(true);
      // A read that stopped early still shows what it read, and fails.
      if (status == 1 || status == -2) fit_and_redraw();
      if (status != 1) code = -1;
      return;
    }
    case 3: {
      if (NNODE > 0 || NLPT > 0 || NSURF > 0) {
        ring_bell();
        print_msg(103821, "");
        print_msg(103352, "");
        return;
      }
      print_msg(103354, "");
      int status = -1;
      {
        WorkAreas work(true);
        FMGRCALLS.readdeck(status);
      }
      if (status == 1) {
        FITMODELVIEW();
        if (IHILITE == 1) IHILITE = 0;
        REDRAWMODEL();
      } else if (status == 2) {
        DEFAULTVIEW();
      }
      return;
    }
    case 4: {
      print_msg(103351, "");
      WorkAreas work(true);
      READBF25();
      return;
    }
    case 5: {
      int status = 0;
      {
        WorkAreas work(true);
        const int file_open = 0;
        FMGRCALLS.nasread(file_open, status);
      }
      if (status != -1) {
        fit_and_redraw();
        conversion_step();
      }
      return;
    }
    case 6: {
      if (model_has_fe()) {
        print_msg(103349, "");
        return;
      }
      int status = -1;
      {
        WorkAreas work(true);
        FMGRCALLS.rdabaqus(status);
      }
      if (status == 1) {
        fit_and_redraw();
        conversion_step();
      }
      return;
    }
    case 7:
      print_msg(model_has_fe() ? 103362 : 103363, "");
      return;
    case 8:
    case 9: {
      if (model_has_fe()) {
        print_msg(code == 8 ? 103364 : 103356, "");
        return;
      }
      print_msg(code == 8 ? 103365 : 103358, "");
      WorkAreas work(true);
      if (code == 8)
        READRAD();
      else
        READFCR();
      return;
    }
    case 10: {
      print_msg(103371, "");
      WorkAreas work(writers_need_work());
      WRITEBINMODEL();
      return;
    }
    case 12:
      compact_lines_surfs();
      IGESOUT(LINEPK, LINEXYZ);
      return;
    case 13:
      export_nastran();
      return;
    case 15:
      write_index_file();
      return;
    case 18: {
      compact_lines();
      int status = 0;
      LINWRITEOPEN(status);
      return;
    }
    case 19:
      compact_lines();
      if (write_vda_file() == -1) code = -1;
      return;
    case 20: {
      print_msg(103366, "");
      int status = -1;
      READVDA(status);
      if (status != -1) {
        line_to_element_step(status == 0);
        fit_and_redraw();
        redraw_graphics();
      }
      if (status != 0) code = -1;
      return;
    }
    case 21:
      if (model_has_fe()) {
        ring_bell();
        print_msg(103369, "");
        return;
      }
      READNIKIN();
      return;
    case 22:
      import_dynain();
      return;
    case 23:
      import_dxf();
      return;
    case 24: {
      print_msg(103375, "");
      int result = -1;
      FMGRCALLS.import_stl(result);
      if (result == 1) fit_and_redraw();
      if (result != 1) code = -1;
      return;
    }
    case 25: outside_import(import_acis, code); return;
    case 26: outside_import(import_catia4, code); return;
    case 27: outside_import(import_catia5, code); return;
    case 31: outside_import(import_step, code); return;
    case 33: outside_import(import_ug, code); return;
    case 35: outside_import(import_proe, code); return;
    case 28: outside_export(export_acis, code); return;
    case 29: outside_export(export_catia4, code); return;
    case 30: outside_export(export_catia5, code); return;
    case 32: outside_export(export_step, code); return;
    case 34: outside_export(export_ug, code); return;
    case 36: {
      int result = 0;
      FMGRCALLS.export_stl(result);
      if (result > 0) fit_and_redraw();
      // A file that could not be written is a failure to the caller.
      code = result > 0 ? result : -1;
      return;
    }
    case 37:
      WRABAQUS();
      return;
    case 38: {
      const int flag = 1;
      WRITEDYNAIN(flag);
      return;
    }
    default:
      code = -1;
      ring_bell();
      print_msg(100518, "");
      return;
  }
}

void NASREADNAMED(const char* name, const int& length) {
  std::string path(name, strnlen(name, std::size_t(length)));
  while (!path.empty() && path.back() == ' ') path.pop_back();
  if (trans_channel_open(LUNWRK, path.c_str(), "rb") != 0) return;
  int status = -1;
  {
    WorkAreas work(true);
    const int file_open = 1;
    FMGRCALLS.nasread(file_open, status);
  }
  trans_channel_close(LUNWRK);
  REDRAWMODEL();
}
