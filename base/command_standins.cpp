// Stand-ins for menu commands whose code is not built yet.
#include "base/command_standins.h"

#include "base/messages.h"

namespace {
std::vector<std::string>& log_store() {
  static std::vector<std::string> log;
  return log;
}
}  // namespace

void standin_command(const char* keyword) {
  if (!keyword) keyword = "";
  print_msg(MSG_NOT_AVAILABLE, keyword);
  log_store().emplace_back(keyword);
}

void record_standin_call(const char* name) { log_store().emplace_back(name ? name : ""); }

const std::vector<std::string>& standin_command_log() { return log_store(); }

void clear_standin_command_log() { log_store().clear(); }

