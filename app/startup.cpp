// The life cycle of the system: the first start-up phase up to the event
// loop, the second phase at the first draw of the view, the timed backup,
// the hand-over to other programs and the single way out.
#include "app/startup.h"

#include <FL/Fl.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Tooltip.H>
#include <FL/Fl_RGB_Image.H>

#include <fcntl.h>
#include <langinfo.h>
#include <clocale>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/utilities/palette.h"
#include "graphics/hardcopy/hardcopy.h"
#include "analysis/draw_beads.h"
#include "analysis/materials.h"
#include "analysis/tool_setup.h"
#include "app/boxes.h"
#include "app/command_table.h"
#include "app/config.h"
#include "app/defaults.h"
#include "app/file_commands.h"
#include "app/frame_services.h"
#include "app/graphics_view.h"
#include "app/graphics_view_widget.h"
#include "app/help.h"
#include "app/initial_values.h"
#include "app/main_window.h"
#include "app/menu.h"
#include "app/messages.h"
#include "app/resources.h"
#include "app/screen_menus.h"
#include "app/edit_view_install.h"
#include "app/screen_interaction.h"
#include "app/side_panel.h"
#include "app/test_control.h"
#include "app/user_functions.h"
#include "app/window_state.h"
#include "autosetup/autosetup.h"
#include "dieface/binder.h"
#include "dieface/dieface_block.h"
#include "dieface/dieface_data.h"
#include "dieface/profiles.h"
#include "dieface/section_lines.h"
#include "edit/edit_kernel.h"
#include "geometry/sym_plane.h"
#include "geometry/geometry_base.h"
#include "graphics/graphics.h"
#include "graphics/hardcopy/hardcopy.h"
#include "graphics/model_display.h"
#include "model/compaction.h"
#include "model/model_files.h"
#include "app/questions.h"
#include "app/menu_state.h"
#include "model/dbfile.h"
#include "model/file_manager.h"
#include "app/part_list.h"
#include "model/scratch_files.h"
#include "model/store.h"
#include "model/undo.h"

extern char** environ;

char STARTDIR[1024];
char IMPORTDIR[1024];
int LANGIDX = 0;
int NEWLANG = -1;
char BACKUPFILE[256] = "timed.kv";
int BACKUPMIN = 0;
MainWindow* MAINWIN = nullptr;
unsigned short PARTLISTRGB565[16];
Fl_Menu_Bar* MENUBAR = nullptr;
GraphicsView* graphics_view = nullptr;
void* MOUSE3D = nullptr;

namespace {


void copy_text(char* dst, size_t size, const std::string& src) {
  std::snprintf(dst, size, "%s", src.c_str());
}

std::string folder_of(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash ? std::string(path, slash - path + 1) : std::string();
}

bool readable(const char* path) {
  int result = 0;
  file_exists(path, result);
  return result == 1;
}

void make_folder(const std::string& path) {
  if (!path.empty()) mkdir(path.c_str(), 0755);
}

// The kind of a command-line file from its extension: the text after the
// first "." of the file-name part, lower-cased, compared by prefix.
}  // namespace

// The Japanese code page of the system: a Shift-JIS locale.
bool japanese_code_page() {
  setlocale(LC_CTYPE, "");
  const char* codeset = nl_langinfo(CODESET);
  std::string cs = codeset ? codeset : "";
  for (auto& c : cs) c = char(std::toupper((unsigned char)c));
  bool sjis = cs.find("SJIS") != std::string::npos || cs.find("SHIFT_JIS") != std::string::npos ||
              cs.find("932") != std::string::npos;
  setlocale(LC_CTYPE, "C");
  return sjis;
}

// Every face of the toolkit's table draws with the Japanese face, held in
// the 17th entry.
void use_japanese_face() {
  Fl::set_font(FL_FREE_FONT, "Noto Sans CJK JP");
  for (int face = 0; face < FL_FREE_FONT; ++face) Fl::set_font(Fl_Font(face), FL_FREE_FONT);
}

int cmdline_file_kind(const char* path) {
  const char* slash = std::strrchr(path, '/');
  const char* name = slash ? slash + 1 : path;
  const char* dot = std::strchr(name, '.');
  if (!dot) return -1;
  std::string ext(dot + 1);
  for (auto& c : ext) c = char(std::tolower((unsigned char)c));
  if (ext.compare(0, 3, "lin") == 0) return 1;
  if (ext.compare(0, 3, "nas") == 0) return 2;
  if (ext.compare(0, 6, "dynain") == 0) return 3;
  if (ext.compare(0, 2, "kv") == 0) return 0;
  return -1;
}

namespace {

// The system's window icon, 32 x 32: a blue square with a white stamp.
Fl_RGB_Image* make_window_icon() {
  static unsigned char px[32 * 32 * 3];
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      unsigned char* p = px + 3 * (y * 32 + x);
      bool stamp = x >= 8 && x < 24 && y >= 10 && y < 22 && !(x >= 12 && x < 20 && y >= 14);
      p[0] = stamp ? 255 : 30;
      p[1] = stamp ? 255 : 60;
      p[2] = stamp ? 255 : 140;
    }
  return new Fl_RGB_Image(px, 32, 32, 3);
}

void main_window_callback(Fl_Widget*, void*) {
  // The toolkit turns an Escape that nobody used into a close request;
  // Escape only closes the help viewer and gives the view the keyboard.
  if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) {
    close_help();
    return;
  }
  close_main_window();
}

// Starts an outside program from an argument vector, never through a
// shell, in a session of its own. Returns false when it could not start.
bool start_program(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
  pid_t pid;
  int rc = posix_spawn(&pid, argv[0], nullptr, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  return rc == 0;
}

bool file_is_there(const std::string& path) { return !path.empty() && access(path.c_str(), F_OK) == 0; }

// The common road of the two hand-overs. `ini_key` is the remembered path.
void hand_over(bool post, const char* default_name, const char* sub, char* remembered,
               int msg1, int msg2, const char* chooser_title) {
  const char* product = std::getenv("KESTROVA_PATH");
  if (!product || !*product) {
    msg_box("The env. variable 'KESTROVA_PATH' is not set!\n            Without this variable,program can not init correctly");
    return;
  }
  std::string search = std::string(product) + "/" + sub;
  if (search.back() != '/') search += '/';
  std::string program = search + default_name;
  if (!file_is_there(program) && remembered[0]) program = remembered;
  while (!file_is_there(program)) {
    print_msg(msg1, "");
    print_msg(msg2, "");
    char chosen[1024], folder[1024];
    std::snprintf(chosen, sizeof chosen, "%s", default_name);
    std::snprintf(folder, sizeof folder, "%s", search.c_str());
    if (choose_file(chooser_title, chosen, folder, "Executable File (*)", -1) != 1) return;
    program = chosen;
  }
  copy_text(remembered, 1024, program);

  if (!ini_restart_pending()) {
    // The configuration is written in full by the exit routine; the
    // restart information goes first so that the next start finds it.
    save_restart_file();
  } else {
    set_busy_flag(1);
    int answer = ask_yes_no_abort_msg(104250, "");
    set_busy_flag(0);
    if (answer == 3) return;
    if (answer == 1) save_current_db();
  }
  std::string folder = folder_of(program.c_str());
  if (post && !folder.empty()) {
    if (chdir(folder.c_str()) != 0) perror(folder.c_str());
  }
  std::string self = std::string(product) + "/kestrova";
  std::vector<std::string> args;
  if (post)
    args = {program, product, self, DBDIR};
  else
    args = {program, program, self, DBDIR};
  if (!start_program(args)) {
    // Nothing was started: the system stays and says so.
    show_msg(("CAN NOT START THE PROGRAM: " + program).c_str());
    return;
  }
  RESTARTFLAG = 1;
  exit_program();
}

}  // namespace

const char* version_string() {
  static char text[32];
  if (!text[0]) std::snprintf(text, sizeof text, "qvx/KESTROVA %d.%d  ", 5, 6);
  return text;
}

void copy_env_var(const char* name, int, char* buffer, int size) {
  if (!name || !buffer || size <= 0) return;
  const char* v = std::getenv(name);
  std::snprintf(buffer, size_t(size), "%s", v ? v : "");
}

// The documents folder: $XDG_DOCUMENTS_DIR, else ~/Documents (created),
// else the temporary folder. Ends in a separator.
void frame::get_documents_dir(char* buffer) {
  std::string dir;
  const char* xdg = std::getenv("XDG_DOCUMENTS_DIR");
  const char* home = std::getenv("HOME");
  if (xdg && *xdg) {
    dir = xdg;
  } else if (home && *home) {
    dir = std::string(home) + "/Documents";
  } else {
    dir = "/tmp";
  }
  make_folder(dir);
  if (dir.back() != '/') dir += '/';
  copy_text(buffer, 1024, dir);
}

void get_temp_dir(char* buffer) {
  const char* t = std::getenv("TMP");
  if (!t || !*t) t = std::getenv("TEMP");
  if (!t || !*t) t = std::getenv("TMPDIR");
  std::string dir;
  if (t && *t) {
    dir = t;
    make_folder(dir);
  } else {
    char docs[1024];
    get_documents_dir(docs);
    dir = docs;
  }
  char resolved[PATH_MAX];
  if (realpath(dir.c_str(), resolved)) dir = resolved;
  if (dir.back() != '/') dir += '/';
  copy_text(buffer, 1024, dir);
}

void frame::get_scratch_dir(char* buffer) {
  char temp[1024];
  get_temp_dir(temp);
  std::string dir = std::string(temp) + "KV_Temp_Files";
  make_folder(dir);
  copy_text(buffer, 1024, dir + "/");
}

void frame::get_db_file_name_f(const char*, char* path, const int& length, int& state) {
  int n = int(std::strlen(DBPATH));
  if (n > length) {
    state = 0;
    print_msg(100139, "");
    return;
  }
  std::memset(path, ' ', size_t(length));
  std::memcpy(path, DBPATH, size_t(n));
  if (n < length) path[n] = 0;
  state = 1;
}

void db_folder_file_f(const char* name, int, char* path, const int& length, const int& count) {
  std::string db(KDBPATH, strnlen(KDBPATH, 1023));
  while (!db.empty() && (db.back() == ' ' || db.back() == 0)) db.pop_back();
  size_t cut = db.find_last_of("/\\");
  std::string folder = cut == std::string::npos ? std::string() : db.substr(0, cut + 1);
  std::string result = folder + std::string(name, size_t(count > 0 ? count : 0));
  if (length <= 0) return;
  std::memset(path, ' ', size_t(length));
  size_t n = std::min(result.size(), size_t(length - 1));
  std::memcpy(path, result.data(), n);
  path[n] = 0;
}

void sort_cmdline_files(int argc, char** argv) {
  if (argc == 2) {
    copy_text(FILEPATH, sizeof FILEPATH, argv[1]);
    copy_text(DBPATH, sizeof DBPATH, argv[1]);
    if (readable(DBPATH))
      copy_text(DBDIR, sizeof DBDIR, folder_of(DBPATH));
    else
      DBPATH[0] = 0;
  }
  int recognised = 0;
  CmdLineFile** tail = &CMDFILES;
  while (*tail) tail = &(*tail)->next;
  for (int i = 1; i < argc; ++i) {
    auto* rec = new CmdLineFile();
    rec->kind = cmdline_file_kind(argv[i]);
    copy_text(rec->path, sizeof rec->path, argv[i]);
    rec->next = nullptr;
    *tail = rec;
    tail = &rec->next;
    if (rec->kind != -1) ++recognised;
  }
  if (recognised == 1 && CMDFILES && CMDFILES->kind == 0) RESTARTFLAG = -1;
}

void choose_startup_model() {
  if (RESTARTFLAG == 1) {
    restart_from_file();
  } else if (RESTARTFLAG == -1) {
    open_startup_db();
  } else if (!CMDFILES) {
    start_new_model();
  } else if (CMDFILES->kind <= 0 && !CMDFILES->next) {
    open_startup_db();
  } else {
    start_model_with_files(CMDFILES);  // a new model, then the recognised files
  }
}

void build_main_window() {
  // 13-14. The main window.
  int sx, sy, sw, sh;
  Fl::screen_work_area(sx, sy, sw, sh);
  MAINWIN = new MainWindow(sw - 6, sh - 23, main_title());
  MAINWIN->labelfont(FL_COURIER);
  MAINWIN->position(50, 50);

  // 15. The menu bar from the menu file.
  char menu_path[1024] = "kestrova.mnu";
  if (get_resource_path(menu_path) != 0) {
    show_msg("CAN NOT OPEN THE FILE:kestrova.mnu, THE MENU WILL NOT DISPLAY");
  } else if (read_menu_file(menu_path) > 0) {
    MENUBAR = new Fl_Menu_Bar(0, 0, sw - 6, 30);
    MENUBAR->menu(MENUITEMS);
    MENUBAR->global();
  }

  // 16-18. Side panel and view; the undo and redo icons follow the levels.
  build_main_toolbars();
  UNDO_BUTTONS_HOOK = show_undo_buttons;
  graphics_view = new GraphicsView(200, 62, sw - 206, sh - 188);
  graphics_view->end();
  install_edit_view_services();
  MAINWIN->end();

  // 19-22.
  MAINWIN->icon(make_window_icon());
  MAINWIN->callback(main_window_callback);
  MAINWIN->position(0, 0);
}

int app_main(int argc, char** argv) {
  // The frame answers the services of the lower layers from the start.
  install_frame_services();
  // The die-face block of the database file carries the symmetry plane.
  install_dieface_block();
  // 0. Load-time values of the process-wide objects; released at exit.
  run_load_initialisers();
  // 1. The product folder defaults to the program's own folder.
  if (!std::getenv("KESTROVA_PATH")) {
    char exe[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    std::string folder;
    if (n > 0) {
      exe[n] = 0;
      folder = exe;
    } else {
      folder = argv[0];
    }
    size_t cut = folder.find_last_of('/');
    folder = cut == std::string::npos ? std::string(".") : folder.substr(0, cut);
    setenv("KESTROVA_PATH", folder.c_str(), 1);
    setenv("KESTROVA_HLHSR", "YES", 1);
  }
  // 2-3. The toolkit's look.
  FL_NORMAL_SIZE = 12;
  Fl::visual(FL_DOUBLE | FL_RGB);
  Fl::background(212, 208, 200);
  Fl_Tooltip::color(fl_rgb_color(255, 255, 170));

  // 4. The documents folder is the working folder.
  char docs[1024];
  get_documents_dir(docs);
  if (chdir(docs) != 0) perror(docs);
  getcwd(STARTDIR, sizeof STARTDIR - 2);
  std::strcat(STARTDIR, "/");
  copy_text(DBDIR, sizeof DBDIR, STARTDIR);

  // 5-7. Scratch files, the display's module list and the undo files.
  init_temp_files();
  init_module_list();
  if (create_undo_files() != 0) {
    msg_box("Error:\n Can't create the tmp files.");
    std::exit(0);
  }

  // 8-10. Configuration and messages; on a Japanese system every text is
  // drawn with a Japanese face.
  read_ini();
  if (japanese_code_page()) use_japanese_face();
  open_msg_catalogue();

  // 11-12. Files named on the command line.
  sort_cmdline_files(argc, argv);

  build_main_window();
  if (DBDIR[0] && chdir(DBDIR) != 0) perror(DBDIR);
  read_udf_file();
  MAINWIN->show();
  graphics_view->show();

  // 23. No 3-D mouse driver exists on this platform: MOUSE3D stays null.
  // 24-26.
  auto_check_update();
  Fl::add_handler(main_event_handler);
  open_test_control();
  Fl::run();
  return 1;
}

void frame::init_frame_state() {
  MODSTATE = 0;
  if (graphics_view) {
    VIEWPIX[0] = WINPIXW[0] = graphics_view->w();
    VIEWPIX[1] = WINPIXW[1] = graphics_view->h();
  }
  static const unsigned short rgb565[15] = {0xF800, 0xFB26, 0xFCA6, 0xFFE0, 0x67E0,
                                            0x07E0, 0x0620, 0x37FF, 0x073F, 0x063F,
                                            0x001F, 0xFD9F, 0xF81F, 0x9491, 0xFFFF};
  for (int i = 1; i <= 15; ++i) PARTLISTRGB565[i] = rgb565[i - 1];
  init_gl_state();
  DBOPEN = 0;
  build_colour_table();
  init_palette_colors();
  fog_stencil_off();
  reset_view_matrices();
  reset_view_matrices();
  create_hardcopy_settings();
  init_material_colours();
  init_lights_and_materials();
  INITSURFCAPS();
  read_screen_menus();
  print_msg(100238, "");
  flush_msg_queue();
  load_defaults();
  if (!check_material_library()) {
    ring_bell();
    print_msg(100136, "");
  }
  get_cwd_short(MODELSTARTDIR, sizeof MODELSTARTDIR);
  clear_dfe_part_marks();

  choose_startup_model();
  reset_dfe_data();
  reset_dfe_settings();
}

void auto_backup_timer(void*) {
  // The backup runs only between commands: never inside a running command,
  // a batch drawing or an interactive screen operation.
  if (IDRAW <= 0 && check_idle() > 0 && !BUSYFLAG) {
    set_busy_lamp();
    set_main_cursor(0);
    print_msg(100153, "");
    save_db_file(BACKUPFILE);
    set_ready_lamp();
    set_main_cursor(1);
  }
  if (BACKUPMIN > 0) Fl::repeat_timeout(BACKUPMIN * 60.0, auto_backup_timer);
}

void close_main_window() {
  if (check_idle() < 0) return;
  int need = check_untitled_db();
  if (need > 0) {
    set_busy_flag(1);
    int answer = ask_yes_no_abort_msg(104133, "");
    set_busy_flag(0);
    if (answer == 3) return;
    if (answer == 1) save_current_db();
  } else {
    std::string empty(KDBPATH, strnlen(KDBPATH, 1023));
    while (!empty.empty() && empty.back() == ' ') empty.pop_back();
    if (!empty.empty()) std::remove(empty.c_str());
  }
  RESTARTFLAG = 0;
  exit_program();
}

void exit_program() {
  if (NEWLANG >= 0) LANGIDX = NEWLANG;
  FILE* ini = open_ini_for_write();
  if (ini) {
    write_ini(ini);
    close_ini(ini);
  }
  int cmd = 14, zero = 0;
  FMGRCMD(cmd, zero, zero);
  begin_command();
  release_all();
  std::exit(0);
}

int release_all() {
  free_fit_buffers();
  free_control_lines();
  free_section_lines();
  reset_dfe_data();
  free_all_profile_data();
  free_sym_plane();
  free_binder_data();
  free_draw_beads();
  remove_undo_files();
  for (const char* name : {"kestrova.ssn", "kestrova.adp"}) {
    char path[1024];
    make_scratch_name(name, path, sizeof path);
    if (readable(path)) std::remove(path);
  }
  remove_temp_files();
  free_module_list();
  free_side_panel();
  free_side_panel_widgets();
  delete MAINWIN;
  MAINWIN = nullptr;
  graphics_view = nullptr;
  MENUBAR = nullptr;
  free_menu();
  free_screen_menus();
  close_msg_catalogue();
  free_extra_shortcuts();
  release_structures();
  return 1;
}

void run_post_processor() {
  if (ask_yes_no_msg(104379, "") != 1) return;
  hand_over(true, "qvxpostprocessor", "", QVXPOSTPROCESS, 104016, 104017, "Select PostProcessor");
}

void run_dsa_program() {
  hand_over(false, "zuq30", "dsa", QVXZUQDSA, 104651, 104581, "Select DSA");
}

void menu_dummy() { print_msg(100219, ""); }

void util_section_cut() {
  int saved = HELPCTX;
  HELPCTX = 0xA0600;
  lock_menus(0);
  SECTIONCUT();
  lock_menus(1);
  HELPCTX = saved;
}

void auto_setup_input() {
  HELPCTX = 0x60201;
  auto_setup_entry();
  HELPCTX = 0;
}
