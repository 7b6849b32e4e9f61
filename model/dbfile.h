// Stand-in for the database file and file menu services until that subsystem is built.
#pragma once

#include <string>
#include <vector>

struct CmdLineFile;

// Commands: begin_command and end_command bracket an undoable command;
// check_idle is 1 when none runs, -1 while one runs.
void begin_command();
void end_command();
int check_idle();

// 1 while a database file is open for reading or writing.
extern int DBOPEN;

// Files and folders.
void file_exists(const char* path, int& result);  // result 1 when readable
int is_folder_writable(const char* folder);       // 0 writable, -1 not
void clear_scratch_dir();
// Builds "<folder of name><base name of the current database><extension of
// name>" into result (blank filled, the text ended by a zero byte); the
// folder is left out when the whole does not fit.
void make_scratch_name(const char* name, const int& name_length, char* result,
                       const int& result_length);
// The same as a C text: the path into a buffer of `size` bytes.
void make_scratch_name(const char* name, char* result, int size);
// File chooser: above 0 when a file was chosen (its path in `path`), 0 or
// below when cancelled.
int choose_file(const char* title, char* path, const char* folder, const char* filter, int mode);
// The same for C++ callers: the chosen path, or null when cancelled.
const char* choose_file(const char* title, const char* filter, const char* proposed);

// Undo snapshot files: two per level for five levels, in the scratch folder.
int create_undo_files();  // 0, or -1 when a file cannot be created
void close_undo_files();
inline void remove_undo_files() { close_undo_files(); }

// The model as a database file.
void new_model();
void restart_model();
void open_cmdline_db();
void load_cmdline_files(CmdLineFile* list);
void load_cmdline_files();  // the files named on the command line
void save_db_file(const char* name);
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
void file_print();
void file_print_setup();

// Calls of the routines above, oldest first ("new_model", "import <path>",
// "save_db_file <name>" ...), for tests.
const std::vector<std::string>& dbfile_call_log();
void clear_dbfile_call_log();
