// Start-up and shutdown of the system: the two start-up phases, the one
// exit routine, the timed backup, the hand-over to the post-processor and
// the die-system-analysis program, and the folder routines.
#pragma once

#include "base/questions.h"
#include "base/session.h"
#include "base/view.h"

class MainWindow;
class GraphicsView;
class Fl_Menu_Bar;


extern char STARTDIR[1024];   // folder of the last database, ends in a separator
extern char IMPORTDIR[1024];  // folder of the last import
extern int LANGIDX;           // language index, 0 English
extern int NEWLANG;           // language chosen in the options, applied at exit; -1 none
extern char BACKUPFILE[256];  // timed backup file, "timed.kv"
extern int BACKUPMIN;         // minutes between timed backups, 0 none
extern MainWindow* MAINWIN;
extern unsigned short PARTLISTRGB565[16];  // part list colours, RGB 5-6-5, entries 1 to 15
extern Fl_Menu_Bar* MENUBAR;
extern GraphicsView* graphics_view;
extern void* MOUSE3D;

int app_main(int argc, char** argv);
// Steps of the start-up: the command-line files and the start-up model.
int cmdline_file_kind(const char* path);
bool japanese_code_page();
void use_japanese_face();
void sort_cmdline_files(int argc, char** argv);
void choose_startup_model();
// The main window with its menu bar, side panel and view (not yet shown).
void build_main_window();
void auto_backup_timer(void* = nullptr);
void close_main_window();
[[noreturn]] void exit_program();
int release_all();
void run_post_processor();
void run_dsa_program();
void menu_dummy();
void util_section_cut();
void auto_setup_input();

// Folder routines; each fills a caller's buffer of 1024 bytes.
void get_temp_dir(char* buffer);
void copy_env_var(const char* name, int ignored, char* buffer, int size);

// By-reference forms for kernel routines.
void db_folder_file_f(const char* name, int ignored, char* path, const int& length, const int& count);

const char* version_string();
