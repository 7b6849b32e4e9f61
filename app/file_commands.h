// The File commands that replace, save, rename, reload, import and export
// the model, the set-up of the first model of a run, and the file name
// entry of the frame (the chooser of the configured style).
#pragma once

#include <string>

struct CmdLineFile;

extern int IMPFILTER;  // type of the last import, 0 at start
extern int EXPFILTER;  // type of the last export, 0 at start

// File menu commands.
void new_db();
void open_db();
void save_current_db();
void save_db_as();
void reload_db();
void import_file();
void export_file();

// The save question, then a new untitled model: -1 when the user cancels
// the question, 1 otherwise.
int ask_save_and_renew();

// The first model of a run (and the model of File New).
void start_new_model();
void start_model_with_files(CmdLineFile* list);
void open_startup_db();
void restart_from_file();
// The model into the restart file, the defaults into the default file.
void save_restart_file();
// The restart file of the current database: DBDIR + DBNAME with ".restart".
std::string restart_file_path();


// Import and export.
void import_windows_style();
void import_unix_style();
void import_by_extension();
void drop_empty_default_part();
void default_export_name(char* buffer);  // buffer of 1024 bytes
// The import and export type lists, and the translator code of an entry.
extern const char* const IMPORT_FILTER;
extern const char* const EXPORT_FILTER;
int import_code(int filter_index);
int export_code(int filter_index);
// The import code of a file extension (".igs" ..., lower case), 0 when none.
int import_code_of_extension(const std::string& extension);

// The choosers of the two styles (title, result, folder, filter, mode):
// the chosen path in result and the chosen folder in folder.
int choose_file_windows(const char* title, char* result, char* folder, const char* filter, int mode);
int choose_file_unix(const char* title, char* result, char* folder, const char* filter, int mode);
extern int FILTERIDX;  // type last accepted in a chooser

namespace frame {
// The chooser of the configured style (DLGSTYLE).
int choose_file_dialog(const char* title, char* result, char* folder, const char* filter, int mode);
// A file name starting in the database or import folder: mode 1 the
// database's folder, 2 CHOOSERDIR, other values a general choice; mode
// becomes 1 with the path in FILEPATH, or 0 (base/questions.h's
// choose_file_last_dir).
void choose_file_last_dir(const char* title, const char* filter, int& mode);
}  // namespace frame
