// File Run and File Run Restart: the LS-DYNA solver started on a deck or a
// restart dump as a program of its own, in the deck's folder, not waited for.
#pragma once

#include <string>
#include <vector>

// What the submit dialog edits: memory in megabytes and the precision
// (1 single, 0 double, negative when the caller offers no choice).
struct RunOptions {
  int memory;
  int precision;
};

void run_solver();          // File Run
void run_solver_restart();  // File Run Restart
// The submit dialog: 1 OK (memory at least 1 and the precision stored),
// 2 Back, 3 Cancel.
int submit_solver_dialog(RunOptions& options);

// The solver's arguments: the program, "i=<deck>" (or "R=<dump>") and
// "memory=<megabytes x 262144>"; without memory (0 or below) only
// "i=<deck>" (or "r=<dump>"). The words are counted in 64 bits.
std::vector<std::string> solver_arguments(const std::string& program, bool restart,
                                          const std::string& deck, long long megabytes);
// Starts args[0] with args in folder, in a session of its own, without a
// shell and without waiting for it: 0, or the error number of the start.
int start_detached(const std::vector<std::string>& args, const char* folder);

