// CeFile: a binary file of the auto-setup module, read and written in
// blocks; failures of the system calls throw CeFileException.
#pragma once

#include "autosetup/framework/ce_string.h"

class CeFileException;

struct CeFile {
  int fd = -1;
  CeString name;
};

// Opens path with an fopen-style mode ("r", "w", "a", "r+", "w+", "a+"; a
// "b" is ignored). 1 when open; 0 otherwise, with the cause and the path
// in the exception object when one is given.
int open_ce_file(CeFile& file, const char* path, const char* mode, CeFileException* error);
void close_ce_file(CeFile& file);
// Bytes read (0 at the end of the file).
int read_ce_file(CeFile& file, void* buffer, int n);
void write_ce_file(CeFile& file, const void* buffer, int n);
// From: 0 start, 1 current position, 2 end. The new position.
long seek_ce_file(CeFile& file, long offset, int from);
long get_ce_file_length(CeFile& file);
const CeString& get_ce_file_name(const CeFile& file);
