// The bridge to the outside CAD translator programs (ACIS, CATIA V4 and
// V5, STEP, Pro/E, UG): the program is found under the folder named by
// TRANS_PATH_ACIS (TRANS_PATH_UG for UG), started from an argument vector
// (never through a shell) and waited for; it converts between the user's
// file and a line-data scratch file, which is read into the model or was
// written from it. Success is judged by the output file alone.
//
// The scratch files ~kstrv__.lin, ~kstrv__.<ext> and ~kstrv__.cfg live in a
// folder of their own made for each run of a translator inside TEMP (this
// run's scratch folder when TEMP is unset), so that two copies of the
// program never read each other's files; the folder goes when the entry
// ends (a category file the user cancelled stays, with its folder).
#pragma once

#include <string>
#include <vector>

// Translator kinds.
enum { TRANS_ACIS = 2, TRANS_CATIA4 = 3, TRANS_CATIA5 = 4, TRANS_STEP = 5, TRANS_PROE = 6,
       TRANS_UG = 7 };

// The dispatcher's entries on the file named by FILEPATH: status 0 and 1
// back on success, status -1 and 0 back on failure.
int import_acis(int& status);
int import_catia4(int& status);
int import_catia5(int& status);
int import_step(int& status);
int import_ug(int& status);
int import_proe(int& status);
int export_acis(int& status);
int export_catia4(int& status);
int export_catia5(int& status);
int export_step(int& status);
int export_ug(int& status);
// The same entries under the dispatcher's other names (status only).
void import_acis_file(int& status);
void import_catia4_file(int& status);
void import_catia5_file(int& status);
void import_step_file(int& status);
void import_ug_file(int& status);
void import_proe_file(int& status);
void export_acis_file(int& status);
void export_catia4_file(int& status);
void export_catia5_file(int& status);
void export_step_file(int& status);
void export_ug_file(int& status);

// The program of the kind: its folder from the environment, trailing
// separators dropped, then the name with ".bat" (when it can be read),
// else ".exe", else the bare name (when it exists). 1, or 0 after message
// 103606.
int find_translator(std::string& path, int kind);
// 1 when FILEPATH names a readable file, else 0 after message 103599.
int get_input_file(std::string& path);
// TEMP without trailing separators; empty when unset.
std::string get_temp_env_dir();
// folder + "/~kstrv__" + the extension of the scratch kind (1 ".lin", 2
// ".sat", 3 ".model", 4 ".CATPart", 5 ".stp", 6 and 7 ".prt", 8 ".cfg").
std::string make_translator_scratch(const std::string& folder, int kind);
// Starts argv[0] with the arguments and waits for it: non-zero when it
// could be started. The exit status is not looked at.
int run_and_wait(const std::vector<std::string>& argv);
int import_by_translator(int kind);
int export_by_translator(int kind);
int import_by_ug();
int export_by_ug();
std::string strip_trailing_seps(std::string path);
std::string path_base_name(const std::string& path);
