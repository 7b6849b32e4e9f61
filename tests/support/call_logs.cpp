#include "call_logs.h"

#include "base/command_standins.h"
#include "model/dbfile.h"

namespace {

std::vector<std::string> g_standins;
std::vector<std::string> g_dbfile;

void keep_standin(const char* name) { g_standins.emplace_back(name); }
void keep_dbfile(const char* call) { g_dbfile.emplace_back(call); }

const bool g_installed = [] {
  STANDINTRACE = keep_standin;
  DBFILETRACE = keep_dbfile;
  return true;
}();

}  // namespace

const std::vector<std::string>& standin_command_log() { return g_standins; }
void clear_standin_command_log() { g_standins.clear(); }
const std::vector<std::string>& dbfile_call_log() { return g_dbfile; }
void clear_dbfile_call_log() { g_dbfile.clear(); }
