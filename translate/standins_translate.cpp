// Stand-ins of the export writers, the DXF and STL translators, the IGES
// export and the outside translators until they are built.
#include "base/command_standins.h"
#include "translate/cad_translators.h"
#include "translate/export.h"

void export_q3d_file(const char*) { standin_command("export_q3d_file"); }

void read_dxf_file(const char*, int& result) {
  standin_command("read_dxf_file");
  result = 1;
}
void import_stl(int& result) {
  standin_command("import_stl");
  result = -1;
}
void export_stl(int& result) {
  standin_command("export_stl");
  result = 0;
}
int IGESOUT(int*, float (*)[3]) {
  standin_command("IGESOUT");
  return -1;
}

namespace {
int outside(const char* name, int& status) {
  standin_command(name);
  status = -1;
  return 0;
}
}  // namespace

int import_acis(int& s) { return outside("import_acis", s); }
int import_catia4(int& s) { return outside("import_catia4", s); }
int import_catia5(int& s) { return outside("import_catia5", s); }
int import_step(int& s) { return outside("import_step", s); }
int import_ug(int& s) { return outside("import_ug", s); }
int import_proe(int& s) { return outside("import_proe", s); }
int export_acis(int& s) { return outside("export_acis", s); }
int export_catia4(int& s) { return outside("export_catia4", s); }
int export_catia5(int& s) { return outside("export_catia5", s); }
int export_step(int& s) { return outside("export_step", s); }
int export_ug(int& s) { return outside("export_ug", s); }
