// Stand-ins for the two file chooser dialogs until they are built.
#include "app/file_commands.h"

#include "base/command_standins.h"

int FILTERIDX = 0;

int choose_file_windows(const char*, char* result, char*, const char*, int) {
  standin_command("SFileDialog");
  result[0] = 0;
  return -1;
}

int choose_file_unix(const char*, char* result, char*, const char*, int) {
  standin_command("FileUnixDialog");
  result[0] = 0;
  return -1;
}
