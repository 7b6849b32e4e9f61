// The model's kernel files: the scratch set opened for every model (element
// snapshot, solid faces, boundary conditions, vector sets, message history,
// deck text), named after the current database file, and the line-parking
// file that empties the line table around long operations.
#pragma once

// Kernel texts of the model files (blank padded, 1024 characters).
extern char KDBPATH[1024];        // current database path of the kernel
extern char MODELSTARTDIR[1024];  // start folder of the model files
extern char MSGFILENAME[1024];    // full name of the message-history file

// The name on disk of the kernel file `name` ("kestrova.<ext>", possibly
// with a folder): its folder, the base name of the current database file
// and its extension. `result` takes 1024 bytes and ends with a NUL.
void kernel_file_name(const char* name, char* result);

// Opens the model scratch set for the current database file: status 0, or
// -1 after the bell and message 101820 naming the file that failed.
void OPENSCRSET(int& status);
// Closes and deletes the model scratch set and the set member files; a
// session file still open for replay is closed and kept.
void CLOSESCRSET();

// Starts the replay of a session file ("*.ses"): sets the step mode SESSTEP
// (1 stepwise, 0 continuous), opens the file for reading on LUNSES and sets
// SESPLAY to 1. 0, or -1 when the file cannot be opened for reading (then
// nothing changes; the file is never created or written).
int OPENSESFILE(const char* path, const int& stepwise);

// Initial-velocity data flag: unit 4 is closed with the scratch set when 1.
extern int INIVELFLAG;

// Parks the line table and the surface pools in the line-parking file on
// `unit` (LUNPTL) and empties the line table; UNPARKLINES reads everything
// back and deletes the file. The two pointer arguments are the line points
// and the line table (always LINEXYZ and LINEPK) and are not used.
// PARKLINES leaves the store unchanged when the file cannot be written
// (status -1); UNPARKLINES leaves the line table empty and keeps the file
// when it cannot be read back (status -1, message 109003).
void PARKLINES(const int& unit, const void* points = nullptr, const void* lines = nullptr);
void UNPARKLINES(const int& unit, const void* points = nullptr, const void* lines = nullptr);
extern int PARKSTATUS;  // status of the last PARKLINES or UNPARKLINES

// Reports that the surface copy is not restored (message 101845).
void RESTSRFCOPY(const int& unit);
