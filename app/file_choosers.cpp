// The file chooser of the kernel's service table: the configured style,
// built, run once and destroyed.
#include <cstdio>
#include <cstring>

#include "app/config.h"
#include "app/file_commands.h"
#include "app/file_unix_dialog.h"
#include "app/frame_services.h"
#include "app/sfile_dialog.h"

int frame::run_file_chooser(int style, int mode, const char* filter, char* folder, char* name,
                            const char* title) {
  if (style < 0) style = DLGSTYLE;
  int result = CHOOSER_CANCELLED;
  if (style == 0) {
    SFileDialog* d = init_sfile_dialog(mode, filter, folder, name, title, 252, 258, 481, 255);
    result = run_sfile_dialog(d);
    free_sfile_dialog(d);
  } else {
    FileUnixDialog* d = init_file_unix_dialog(mode, filter, folder, name, title, 252, 258, 460, 430);
    result = run_file_unix_dialog(d);
    free_file_unix_dialog(d);
  }
  return result;
}

namespace {

// One chooser of the given style on the file-name entry's buffers: the
// proposed name in result, the start folder in folder; the chosen path in
// result and its folder in folder. 1 a path (or the chooser's own result in
// import mode), 0 no name, -1 cancelled.
int choose_in_style(int style, const char* title, char* result, char* folder, const char* filter,
                    int mode) {
  char name[1024] = {};
  std::snprintf(name, sizeof name, "%s", result ? result : "");
  const int r = frame::run_file_chooser(style, mode, filter, folder, name, title);
  if (result) result[0] = 0;
  if (r < 0) return -1;
  if (!name[0]) return 0;
  if (result) std::snprintf(result, 1024, "%s%s", folder, name);
  return mode == 3 ? r : 1;
}

}  // namespace

int choose_file_windows(const char* title, char* result, char* folder, const char* filter, int mode) {
  return choose_in_style(0, title, result, folder, filter, mode);
}

int choose_file_unix(const char* title, char* result, char* folder, const char* filter, int mode) {
  return choose_in_style(1, title, result, folder, filter, mode);
}
