// Stand-ins for the File menu commands that are not built yet.
#include "model/dbfile.h"

#include "base/command_standins.h"

void save_current_db() {
  dbfile_record("save_current_db");
  standin_command("KVMENUFILESAVE");
}
void file_save_as() { standin_command("KVMENUFILESAVEAS"); }
void file_import() { standin_command("KVMENUFILEIMPORT"); }
void file_export() { standin_command("KVMENUFILEEXPORT"); }
void file_run_solver() { standin_command("KVMENUFILERUN"); }
void file_run_restart() { standin_command("KVMENUFILERUNR"); }
void print_to_printer() { standin_command("KVMENUFILEPRINT"); }
void choose_file_last_dir(const char*, const char*, int& mode) {
  standin_command("choose_file_last_dir");
  mode = 0;
}
void file_print_setup() { standin_command("KVMENUFILEPRINTSETUP"); }
