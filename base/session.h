// The session's files and folders: the current database, the files named
// on the command line, the working and scratch folders.
#pragma once

// One record per command-line argument after the program name.
struct CmdLineFile {
  int kind;  // -1 not recognised, 0 database, 1 line data, 2 NASTRAN, 3 dynain
  char path[1028];
  CmdLineFile* next;
};

extern char DBDIR[1024];   // folder in which databases are opened and saved
extern char DBPATH[1024];  // full path of the current database file
extern char DBNAME[256];   // file name of the last database, "Untitled.kv"
extern CmdLineFile* CMDFILES;
extern int RESTARTFLAG;  // 0 none, 1 automatic restart pending, -1 open the command-line database

// The working folder into a caller's buffer of `size` bytes (empty when it
// cannot be read).
void get_cwd_short(char* buffer, int size);

// Folder for scratch files, ending in a separator (a buffer of 1024 bytes).
// Without a frame: the system's temporary folder.
void get_scratch_dir(char* buffer);

// The user's documents folder, ending in a separator (a buffer of 1024
// bytes; created when missing). Without a frame: $XDG_DOCUMENTS_DIR, else
// $HOME/Documents.
void get_documents_dir(char* buffer);

// The routines above go through this table; each slot starts at a default
// that is safe without a frame, and reset_session_service() puts them all back.
struct SessionService {
  void (*get_scratch_dir)(char*);
  void (*get_documents_dir)(char*);
};
extern SessionService SESSIONSVC;
void reset_session_service();
