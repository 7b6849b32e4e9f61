// The file chooser of the kernel's service table: the configured style,
// built, run once and destroyed.
#include <cstring>

#include "app/config.h"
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
