// The scratch-file table: up to 1000 anonymous binary scratch files in the
// program's scratch folder, named "%skv%x[%d]" from the folder, a random
// tag drawn once per run and the slot number. A file closed through the
// table is deleted; the rest go at exit.
#pragma once

#include <cstdio>

constexpr int TEMPFILE_SLOTS = 1000;

void init_temp_files();
FILE* open_temp_file();
void close_temp_file(FILE* file);
void remove_temp_files();

// Inspection: the number of open scratch files, the run tag, and the name
// of a slot (the file need not exist). `buffer` takes 1024 bytes.
int temp_file_count();
unsigned temp_file_tag();
void temp_file_name(int slot, char* buffer);
