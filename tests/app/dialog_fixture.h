// Fixture for the dialog tests: a private installation folder whose English
// dialog archive is packed by the real kvpack tool from tests/app/data/.
#pragma once

#include <string>
#include <vector>

#include "support/kvtest.h"

namespace kvdlg {

inline std::string data_file(const std::string& name) {
  return kvtest::source_dir() + "/tests/app/data/" + name;
}

inline int run_kvpack(const std::vector<std::string>& args) { return kvtest::run_kvpack(args); }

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
