// The File menu services (a stand-in for the commands until they are
// built) and the names that the frame calls for the database file, undo
// and the scratch-file names.
#pragma once

#include <string>
#include <vector>

#include "model/db_format.h"
#include "model/scratch_names.h"
#include "model/undo.h"

struct CmdLineFile;

// 1 while a database file is open for reading or writing.
extern int DBOPEN;

// Files and folders.
int is_folder_writable(const char* folder);  // 0 writable, -1 not (test_dir_writable)
// The scratch folder is shared by every running copy: it is never emptied;
// each run keeps its files in a folder of its own there and removes it
// (remove_temp_files); start-up removes the folders of ended runs.
void clear_scratch_dir();
// File chooser: above 0 when a file was chosen (its path in `path`), 0 or
// below when cancelled.
int choose_file(const char* title, char* path, const char* folder, const char* filter, int mode);
// The same for C++ callers: the chosen path, or null when cancelled.
const char* choose_file(const char* title, const char* filter, const char* proposed);

// Undo snapshot files: two per level for five levels, in the scratch folder.
inline int create_undo_files() { return init_undo(); }  // 0, or -1
inline void close_undo_files() { close_undo(); }
inline void remove_undo_files() { close_undo(); }

// The model as a database file.
void new_model();
void restart_model();
// Opens the database file `path` as the model through the model file
// manager (command 0 open or 8 restart); 1, or -1 after the bell and
// message 100131 when the file cannot be read.
int open_model_file(const char* path, int command);
void open_cmdline_db();
void load_cmdline_files(CmdLineFile* list);
void load_cmdline_files();  // the files named on the command line
void save_restart_file();
int model_needs_saving();  // 2 named, 1 untitled with data, 0 empty untitled
void store_start_folder();

// File menu commands.
void file_new();
void file_open();
void file_restart();
void save_current_db();
void file_save_as();
void file_import();
void file_export();
void file_run_solver();
void file_run_restart();
// Print: to a file through the print command while the settings say so,
// else to the printer.
void file_print();
void print_to_printer();
// File chooser starting in the database's folder (mode 1) or elsewhere;
// mode comes back 1 when a name was chosen (get_db_file_name_f gives it),
// 0 when cancelled.
void choose_file_last_dir(const char* title, const char* filter, int& mode);
void file_print_setup();

// Tests watch the calls of the routines above ("new_model", "import
// <path>", "save_db_file <name>" ...) through this slot; the program leaves
// it empty and keeps nothing. dbfile_record passes one call to it.
extern void (*DBFILETRACE)(const char* call);
void dbfile_record(const std::string& call);
