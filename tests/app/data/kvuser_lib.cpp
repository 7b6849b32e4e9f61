// A user function library for the tests: each function appends its name
// and the library's tag to "user_function_ran.txt" in the working folder.
#include <cstdio>

#ifndef KVUSER_TAG
#define KVUSER_TAG "a"
#endif

namespace {
void note(const char* what) {
  if (FILE* f = std::fopen("user_function_ran.txt", "a")) {
    std::fprintf(f, "%s %s\n", KVUSER_TAG, what);
    std::fclose(f);
  }
}
}  // namespace

extern "C" void kvuser_userfunction() { note("userfunction"); }
extern "C" void kvuser_myreport() { note("myreport"); }
// Exported without the user-function prefix: no menu entry may reach it.
extern "C" void myreport() { note("unprefixed"); }
