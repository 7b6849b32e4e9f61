// Stand-ins for the help, update-check and user-function commands until that part of the frame is built.
#include "app/command_standins.h"

#include "app/help.h"
#include "app/messages.h"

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

void show_about_box() { standin_command("KVMENUHELPVERSION"); }
void show_context_help() { standin_command("KVMENUHELPCONTENT"); }
void toggle_check_update() { standin_command("KVMENUSETUPUPDATE"); }
void run_user_function() { standin_command("USERFUNCTION"); }
