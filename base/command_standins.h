// Stand-ins for the routines whose code is not built yet: each says so in
// the message window. Every call of standin_command sits in a file named
// standins_*.cpp of the folder that will own the routine, and so does every
// call of standin_notice (scripts/check_standins.sh checks it).
#pragma once

// "%V IS NOT AVAILABLE YET", the argument being the command's keyword.
constexpr int MSG_NOT_AVAILABLE = 119001;

// Prints the not-available message for the keyword.
void standin_command(const char* keyword);
// The same, once a run, for a routine that one redraw reaches many times
// (a drawing per surface).
void standin_notice(const char* name);
// A stand-in that ran without a message (a view drag that does nothing yet).
void record_standin_call(const char* name);

// Tests watch which stand-ins ran through this slot (keyword or name); the
// program leaves it empty and keeps nothing.
extern void (*STANDINTRACE)(const char* name);

// The frame's own commands (help, update check, about, user functions, the
// Parts menu) are in app/.
