// The scratch-file table: up to 1000 anonymous binary scratch files in a
// folder of this run inside the program's scratch folder, "kvrun.<pid>.<tag>"
// (created exclusively, owner only), named "kv%x[%d]" from a random tag
// drawn once per run and the slot number. A file closed through the table
// is deleted; the rest go at exit with the run's folder. Start-up removes
// the folders of runs whose process is gone.
#pragma once

#include <cstdio>

constexpr int TEMPFILE_SLOTS = 1000;

// Draws the run tag and makes this run's folder (removing the folders of
// runs that ended without removing theirs).
void init_temp_files();
FILE* open_temp_file();
void close_temp_file(FILE* file);
// Closes and deletes every open scratch file and this run's folder.
void remove_temp_files();

// Inspection: the number of open scratch files, the run tag, and the name
// of a slot (the file need not exist). `buffer` takes 1024 bytes.
int temp_file_count();
unsigned temp_file_tag();
void temp_file_name(int slot, char* buffer);
// This run's folder with its trailing '/', empty while there is none.
const char* temp_run_folder();
