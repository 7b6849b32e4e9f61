// Stand-ins for routines whose code is not built yet.
#include "base/command_standins.h"

#include <set>
#include <string>

#include "base/messages.h"

void (*STANDINTRACE)(const char* name) = nullptr;

void standin_command(const char* keyword) {
  if (!keyword) keyword = "";
  print_msg(MSG_NOT_AVAILABLE, keyword);
  if (STANDINTRACE) STANDINTRACE(keyword);
}

void standin_notice(const char* name) {
  static std::set<std::string> said;
  if (!name) name = "";
  if (said.insert(name).second) {
    standin_command(name);
  } else if (STANDINTRACE) {
    STANDINTRACE(name);
  }
}

void record_standin_call(const char* name) {
  if (STANDINTRACE) STANDINTRACE(name ? name : "");
}
