// User function libraries: loading with the platform's loader (dlopen),
// binding by menu path and running the bound function.
#include "app/user_functions.h"

#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Menu_Item.H>

#include <dlfcn.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/command_standins.h"
#include "app/messages.h"
#include "app/startup.h"
#include "app/text_readers.h"

UserFunctionLib USERFUNCLIB = {nullptr, nullptr};

void init_user_function_lib(UserFunctionLib& holder) {
  holder.function = nullptr;
  holder.library = nullptr;
}

void unload_user_function_lib(UserFunctionLib& holder) {
  if (holder.library) dlclose(holder.library);
  init_user_function_lib(holder);
}

int user_library_path(const char* file_name, char* path, int size) {
  if (!file_name || !*file_name || !path || size <= 0) return 0;
  path[0] = '\0';
  if (file_name[0] == '/') {
    if (std::snprintf(path, size, "%s", file_name) >= size) return 0;
    return 1;
  }
  // Relative: below the installation folder only.
  const char* root = std::getenv("KESTROVA_PATH");
  if (!root || !*root) return 0;
  for (const char* p = file_name; (p = std::strstr(p, "..")) != nullptr; p += 2) {
    bool starts = p == file_name || p[-1] == '/';
    bool ends = p[2] == '\0' || p[2] == '/';
    if (starts && ends) return 0;
  }
  if (std::snprintf(path, size, "%s/%s", root, file_name) >= size) {
    path[0] = '\0';
    return 0;
  }
  return 1;
}

int load_user_function_library(UserFunctionLib& holder, const char* file_name) {
  if (holder.library) unload_user_function_lib(holder);
  if (!file_name || !*file_name) return 0;
  char path[2048];
  if (!user_library_path(file_name, path, sizeof path)) return -1;
  holder.library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  return holder.library ? 1 : -1;
}

namespace {

bool is_user_function_name(const char* name) {
  if (!*name) return false;
  for (const char* p = name; *p; ++p)
    if (!(std::islower(static_cast<unsigned char>(*p)) || std::isdigit(static_cast<unsigned char>(*p)) || *p == '_'))
      return false;
  return true;
}

}  // namespace

int bind_user_function(UserFunctionLib& holder, const char* function_name) {
  if (!holder.library || !function_name || !*function_name) return 0;
  holder.function = nullptr;
  if (!is_user_function_name(function_name) ||
      std::strlen(function_name) > static_cast<size_t>(USER_FUNCTION_NAME_MAX))
    return -1;
  char symbol[sizeof USER_FUNCTION_PREFIX + USER_FUNCTION_NAME_MAX];
  std::snprintf(symbol, sizeof symbol, "%s%s", USER_FUNCTION_PREFIX, function_name);
  void* found = dlsym(holder.library, symbol);
  holder.function = reinterpret_cast<UserFunction>(found);
  return found ? 1 : -1;
}

void read_udf_file() {
  const char* root = std::getenv("KESTROVA_PATH");
  if (!root) return;
  char list[2048];
  std::snprintf(list, sizeof list, "%s/%s", root, "kestrova.udf");
  FILE* file = std::fopen(list, "r");
  if (!file) return;
  char line[TEXT_LINE_MAX + 1];
  while (read_text_line(file, line) == 0) load_user_function_library(USERFUNCLIB, line);
  std::fclose(file);
}

int user_function_name(const char* path, char* name, int size) {
  if (!name || size <= 0) return 0;
  name[0] = '\0';
  if (!path) return 0;
  const char* hash = std::strchr(path, '#');
  if (!hash) return 0;
  int limit = size - 1 < USER_FUNCTION_NAME_MAX ? size - 1 : USER_FUNCTION_NAME_MAX;
  int n = 0;
  for (const char* p = hash + 1; *p && !std::isspace(static_cast<unsigned char>(*p)) && n < limit; ++p)
    name[n++] = *p;
  name[n] = '\0';
  return n > 0 ? 1 : 0;
}

void run_user_function() {
  if (!MENUBAR) return;
  const Fl_Menu_Item* item = MENUBAR->mvalue();
  if (!item || !item->user_data()) return;
  const char* path = static_cast<const char*>(item->user_data());
  char name[USER_FUNCTION_NAME_MAX + 1];
  if (!user_function_name(path, name, sizeof name)) {
    print_msg(MSG_NOT_AVAILABLE, "USER FUNCTION");
    return;
  }
  // A path with a second "#" names "a#b": no function can carry that name.
  if (std::strchr(name, '#')) {
    print_msg(MSG_USERFUNC_SUBMENU, path);
    return;
  }
  if (!USERFUNCLIB.library) {
    print_msg(MSG_NOT_AVAILABLE, "USER FUNCTION");
    return;
  }
  if (bind_user_function(USERFUNCLIB, name) == 1 && USERFUNCLIB.function) {
    USERFUNCLIB.function();
    return;
  }
  char symbol[sizeof USER_FUNCTION_PREFIX + USER_FUNCTION_NAME_MAX];
  std::snprintf(symbol, sizeof symbol, "%s%s", USER_FUNCTION_PREFIX, name);
  print_msg(MSG_USERFUNC_MISSING, symbol);
}
