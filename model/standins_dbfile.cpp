// Stand-ins for the File menu commands that are not built yet.
#include "model/dbfile.h"

#include <string>

#include "base/command_standins.h"

void save_current_db() {
  dbfile_record("save_current_db");
  standin_command("KVMENUFILESAVE");
}
void file_save_as() { standin_command("KVMENUFILESAVEAS"); }
void file_import() { standin_command("KVMENUFILEIMPORT"); }
void file_export() { standin_command("KVMENUFILEEXPORT"); }
void file_print() { standin_command("KVMENUFILEPRINT"); }
void file_print_setup() { standin_command("KVMENUFILEPRINTSETUP"); }
// The file chooser: says so and answers Cancel.
int choose_file(const char* title, char*, const char*, const char*, int) {
  dbfile_record(std::string("choose_file ") + (title ? title : ""));
  standin_command("FILE CHOOSER");
  return -1;
}
