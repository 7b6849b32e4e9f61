// Fixture for the dialog tests: a private installation folder whose English
// dialog archive is packed by the real kvpack tool from tests/app/data/.
#pragma once

#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "support/kvtest.h"

extern char** environ;

namespace kvdlg {

inline std::string data_file(const std::string& name) {
  return std::string(KV_SOURCE_DIR) + "/tests/app/data/" + name;
}

// Runs kvpack (no shell); returns its exit status, -1 when it did not run.
inline int run_kvpack(std::vector<std::string> args) {
  args.insert(args.begin(), std::string(KV_BINARY_DIR) + "/resources/kvpack");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Packs the fixture descriptions into <private copy>/English/kestrova.cdf,
// in the other byte order when `swap`; KESTROVA_PATH points at the copy.
inline int install_fixture_archive(bool swap = false) {
  const std::string dir = kvtest::private_install_copy();
  std::vector<std::string> args = {"dialogs", dir + "/English/kestrova.cdf"};
  if (swap) args.push_back("--swap");
  for (const char* f : {"kvt_builder.dlg", "kvt_modal.dlg"}) args.push_back(data_file(f));
  return run_kvpack(args);
}

}  // namespace kvdlg
