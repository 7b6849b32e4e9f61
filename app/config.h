// The configuration file "kestrova.ini" in the user's documents folder:
// key lines in square brackets, each followed by its value line.
#pragma once

#include <cstdio>

#include "analysis/solver_program.h"
#include "base/view.h"

extern int DLGSTYLE;          // 1 Unix-style file chooser, 0 the other style
extern char POSTPROG[1024];   // post-processor program, empty when not chosen
extern char DSAPROG[1024];    // die-system-analysis program, empty when not chosen
extern int MATLIBTYPE;        // material library: 0 US, 1 JP, 2 CN, 3 EU
extern char LASTUPDATE[32];   // date of the last update check, empty when never
extern char UPDATEHOST[256];  // host name of the update server, empty when none
extern char OLDSOLVER[1024];  // value of the older [LS-DYNA_SOLVER] key, kept for writing

// Other names of the same settings used by the hand-over and the update check.
inline char (&QVXPOSTPROCESS)[1024] = POSTPROG;
inline char (&QVXZUQDSA)[1024] = DSAPROG;
inline char (&LASTCHKDATE)[32] = LASTUPDATE;

// Full path of the configuration file (documents folder + "kestrova.ini").
void get_ini_path(char* buffer, int size);

// Reads the file and sets the settings; 1, or -1 when KESTROVA_PATH is
// not set (nothing else changed then).
int read_ini();

// A new configuration file to write into, or null when the file holds a
// pending automatic restart ([AUTORESTART] 1) or nothing can be created.
// The text goes to a temporary file beside it: close_ini puts it in place,
// discard_ini drops it.
FILE* open_ini_for_write();
// Writes every setting; 1, or 0 when file is null or a write failed.
int write_ini(FILE* file);
// Ends the writing: the temporary file replaces the configuration file.
// 1 when it is in place; 0 (with a message) when it could not be written.
int close_ini(FILE* file);
// Closes and removes a file from open_ini_for_write; the old file stays.
void discard_ini(FILE* file);

// 1 when the file holds [AUTORESTART] with the value 1.
int ini_restart_pending();

// open_ini_for_write + write_ini + close_ini: 1 written, 0 skipped or failed.
int save_ini();
// The same without the restart check: 1 written, 0 failed.
int save_ini_always();
