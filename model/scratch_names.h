// Scratch-file names that follow the current database, and small file and
// path routines. Text arguments of the kernel form come with their length;
// an output buffer of length n is filled with n - 1 blanks and a zero byte
// at n - 1, then the result is written at its start with a zero byte.
#pragma once

#include <string>

extern char WORKDIR[1024];  // the remembered working folder

void blank_fill_str(char* buffer, int n);
int can_open_file(const char* path);                 // 1 readable, -1 not
void file_exists(const char* path, int& status);     // status 1 readable, 0 not
void save_work_dir();
void restore_work_dir(int& status);                  // 1, or -1 after message 100109
int copy_file(const char* source, const char* target);  // 1, or -1
void move_file(const char* source, int source_length, const char* target, int target_length);
void path_dir_part(const char* path, int length, char* out, int out_length);
void path_file_part(const char* path, int length, char* out, int out_length);
int test_dir_writable(const char* folder);           // 0 writable, -1 not
// A new, empty file made exclusively from the pattern `temp` (ending in
// "XXXXXX", replaced by the name made), with the permissions of `target`
// when it exists, else the usual ones; the descriptor, or -1. Writers that
// replace a file write this one and rename it over the target when done.
int create_replacement_file(std::string& temp, const std::string& target);
void get_db_file_name(char* out);                    // out of 1024 bytes
// "kestrova.<ext>" (with an optional folder) becomes <folder><base name of
// the current database>.<ext>; "Utitled" when there is no database path.
void make_scratch_name(const char* name, const int& name_length, char* out, const int& out_length);
// The same as a C text: the name up to its zero byte, into a buffer of `size` bytes.
void make_scratch_name(const char* name, char* out, int size);
void make_db_dir_scratch_name(const char* name, const int& name_length, char* out,
                              const int& out_length);
int trimmed_len(const char* text, int length);
void upper_case_str(char* text, int length);
// Replaces an 8-character part name by one that no part carries yet.
void make_unique_part_name(char* name, const int& length);
// 2 the database has a name of its own; 1 an untitled database with model
// content; 0 an untitled database and an empty model.
int check_untitled_db();
