// The path state of the File commands, the file name entry, the scratch-
// file set of a database, and the names that the frame calls for the
// database file, undo and the scratch-file names. The File commands
// themselves are in app/file_commands.cpp.
#pragma once

#include <string>
#include <vector>

#include "model/db_format.h"
#include "model/scratch_names.h"
#include "model/undo.h"

struct CmdLineFile;

// 1 while a database file is open for reading or writing.
extern int DBOPEN;

// The file last named for a File command (the database opened or saved,
// the file imported or exported; the translators read it) and the folder
// in which the file chooser starts (it ends with a separator).
extern char FILEPATH[1024];
extern char CHOOSERDIR[1024];
// The last file imported through the chooser; a new model empties it.
extern char LASTIMPORT[1024];
// 0 until the first model of the run has been set up.
extern int MODELSTARTED;

// Files and folders.
int is_folder_writable(const char* folder);  // 0 writable, -1 not (test_dir_writable)
// The scratch folder is shared by every running copy: it is never emptied;
// each run keeps its files in a folder of its own there and removes it
// (remove_temp_files); start-up removes the folders of ended runs.
void clear_scratch_dir();

// A file name from the user. While commands are replayed the next word of
// the command string is appended to `folder` and 1 comes back without a
// dialog; otherwise the chooser of the configured style runs. `result`
// (1024 bytes) may hold a proposed name and receives the path; `folder`
// (1024 bytes) receives the chosen folder. 1 a path, 0 no name, -1
// cancelled; in mode 3 (import) the chooser's own result (2: one file
// chosen, the chooser wanted again).
int choose_file(const char* title, char* result, char* folder, const char* filter, int mode);

// The scratch files of a database are named after it with these extensions.
extern const char* const SCRATCH_SET_EXTENSIONS[10];
// 0 when the scratch-file set can be created beside `path`, -1 otherwise
// (no '.' in the path, or its folder cannot take a new file).
int test_scratch_set_writable(const char* path);
// Copies the scratch-file set of old_base in old_folder to the names that
// follow the current database in new_folder; removes the old .ssn and .adp.
void move_scratch_set(const char* old_base, const char* old_folder, const char* new_folder);
// The file name of `path` without its extension (cut at its first '.'),
// and the extension after that '.' (empty when there is none).
void split_file_name(const char* path, std::string& name, std::string& extension);

// Undo snapshot files: two per level for five levels, in the scratch folder.
inline int create_undo_files() { return init_undo(); }  // 0, or -1
inline void close_undo_files() { close_undo(); }
inline void remove_undo_files() { close_undo(); }

// Print: to a file through the print command while the settings say so,
// else to the printer queue (print_to_printer).
void file_print();

// Tests watch the calls of the File routines ("start_new_model", "FMGR 1
// <path>", "save_db_file <name>" ...) through this slot; the program leaves
// it empty and keeps nothing. dbfile_record passes one call to it.
extern void (*DBFILETRACE)(const char* call);
void dbfile_record(const std::string& call);
