// User function libraries: a site's own commands in a shared library named
// in the list file "kestrova.udf" of the installation folder (KESTROVA_PATH),
// one library file name a line. A menu entry bound to "USERFUNCTION" calls
// the function that its path names: the text after the first "#" (the path
// is lower-cased without blanks), so "Tools#MyReport" calls the library's
// exported "kvuser_myreport". Only one library is loaded at a time: each
// load drops the one before.
//
// Where libraries come from: a full path is used as it stands; any other
// name is taken relative to the installation folder (never the working
// folder or the loader's search path), and a name that climbs out of it
// with ".." is refused. Only names of lower-case letters, digits and "_"
// are called, and only with the "kvuser_" prefix, so that no other export
// of a library can be reached from a menu entry.
#pragma once

using UserFunction = void (*)();

struct UserFunctionLib {
  UserFunction function;  // the function bound last, null at start
  void* library;          // handle of the loaded library, null when none
};
extern UserFunctionLib USERFUNCLIB;

inline constexpr char USER_FUNCTION_PREFIX[] = "kvuser_";
inline constexpr int USER_FUNCTION_NAME_MAX = 127;

void init_user_function_lib(UserFunctionLib& holder);
// 1 loaded, -1 the load failed (or the name is refused), 0 no name given.
int load_user_function_library(UserFunctionLib& holder, const char* file_name);
// 1 found, -1 not exported (or not a user function name), 0 no library or
// no name. On 1 and -1 the holder's function is replaced (null when not
// found).
int bind_user_function(UserFunctionLib& holder, const char* function_name);
void unload_user_function_lib(UserFunctionLib& holder);

// Loads the libraries named in the list file (start-up).
void read_udf_file();
// Handler of "USERFUNCTION": runs the function named by the picked entry of
// the menu bar. Without a library it says the user function is not
// available yet; a path whose name would hold a "#" and a name the
// library does not export each print their message.
constexpr int MSG_USERFUNC_SUBMENU = 119010;
constexpr int MSG_USERFUNC_MISSING = 119011;
void run_user_function();
// The function name of a menu path: the text after the first "#" up to the
// first white space, at most 127 characters. 1 when there is one, else 0.
int user_function_name(const char* path, char* name, int size);
// The file the loader is given for a list-file name; 1, or 0 when refused.
int user_library_path(const char* file_name, char* path, int size);
