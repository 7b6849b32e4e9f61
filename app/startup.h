// Start-up and shutdown of the system: the two start-up phases, the one
// exit routine, the timed backup, the hand-over to the post-processor and
// the die-system-analysis program, and the folder routines.
#pragma once

class MainWindow;
class GraphicsView;
class Fl_Menu_Bar;

// One record per command-line argument after the program name.
struct CmdLineFile {
  int kind;           // -1 not recognised, 0 database, 1 line data, 2 NASTRAN, 3 dynain
  char path[1028];
  CmdLineFile* next;
};

extern char STARTDIR[1024];   // folder of the last database, ends in a separator
extern char DBDIR[1024];      // folder in which databases are opened and saved
extern char IMPORTDIR[1024];  // folder of the last import
extern char DBPATH[1024];     // full path of the current database file
extern CmdLineFile* CMDFILES;
extern int RESTARTFLAG;       // 0 none, 1 automatic restart pending, -1 open the command-line database
extern int LANGIDX;           // language index, 0 English
extern int NEWLANG;           // language chosen in the options, applied at exit; -1 none
extern char BACKUPFILE[256];  // timed backup file, "timed.kv"
extern int BACKUPMIN;         // minutes between timed backups, 0 none
extern char DBNAME[256];      // file name of the last database, "Untitled.kv"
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
void init_frame_state();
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
void get_documents_dir(char* buffer);
void get_temp_dir(char* buffer);
void get_scratch_dir(char* buffer);
void get_cwd_short(char* buffer, int size);
void copy_env_var(const char* name, int ignored, char* buffer, int size);

// By-reference forms for kernel routines.
void get_db_file_name_f(const char* prompt, char* path, const int& length, int& state);
void db_folder_file_f(const char* name, int ignored, char* path, const int& length, const int& count);

const char* version_string();
