#include "base/file_chooser.h"

namespace {

int default_run_file_chooser(int, int, const char*, char*, char* name, const char*) {
  if (name) name[0] = '\0';
  return -1;
}

constexpr FileChooserService DEFAULTS = {
    default_run_file_chooser,
};

}  // namespace

FileChooserService FILECHOOSERSVC = DEFAULTS;

void reset_file_chooser_service() { FILECHOOSERSVC = DEFAULTS; }

int run_file_chooser(int style, int mode, const char* filter, char* folder, char* name,
                     const char* title) {
  return FILECHOOSERSVC.run_file_chooser(style, mode, filter, folder, name, title);
}
