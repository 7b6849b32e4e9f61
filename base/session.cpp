#include "base/session.h"

#include <unistd.h>

#include <cstdio>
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

constexpr SessionService DEFAULTS = {
    default_get_scratch_dir,
};

}  // namespace

SessionService SESSIONSVC = DEFAULTS;

void reset_session_service() { SESSIONSVC = DEFAULTS; }

void get_scratch_dir(char* buffer) { SESSIONSVC.get_scratch_dir(buffer); }
