#include "base/session.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

char DBDIR[1024];
char DBPATH[1024];
char DBNAME[256] = "Untitled.kv";
CmdLineFile* CMDFILES = nullptr;
int RESTARTFLAG = 0;

void get_cwd_short(char* buffer, int size) {
  if (!buffer || size <= 0) return;
  if (!getcwd(buffer, size_t(size))) buffer[0] = 0;
}

namespace {

void default_get_scratch_dir(char* buffer) {
  std::error_code ec;
  std::string dir = std::filesystem::temp_directory_path(ec).string();
  if (ec || dir.empty()) dir = "/tmp";
  std::snprintf(buffer, 1024, "%s/", dir.c_str());
}

void default_get_documents_dir(char* buffer) {
  const char* xdg = std::getenv("XDG_DOCUMENTS_DIR");
  const char* home = std::getenv("HOME");
  std::string dir = xdg && *xdg ? xdg : std::string(home && *home ? home : "/tmp") + "/Documents";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  std::snprintf(buffer, 1024, "%s/", dir.c_str());
}

constexpr SessionService DEFAULTS = {
    default_get_scratch_dir,
    default_get_documents_dir,
};

}  // namespace

SessionService SESSIONSVC = DEFAULTS;

void reset_session_service() { SESSIONSVC = DEFAULTS; }

void get_scratch_dir(char* buffer) { SESSIONSVC.get_scratch_dir(buffer); }
void get_documents_dir(char* buffer) { SESSIONSVC.get_documents_dir(buffer); }
