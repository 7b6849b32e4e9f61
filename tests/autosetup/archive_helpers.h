// Storing setup values into a scratch file through CeArchive and reading
// them back, for the tests of the auto-setup values.
#pragma once

#include <string>

#include "autosetup/framework/ce_archive.h"
#include "tests/support/kvtest.h"

namespace archivetest {

inline std::string path(const char* name) { return kvtest::work_dir() + "/" + name; }

// The bytes that store() writes through a storing archive.
template <class Store>
std::string stored_bytes(Store store, int buffer = 4096) {
  const std::string p = path("stored.bin");
  CeFile f;
  if (!open_ce_file(f, p.c_str(), "w", nullptr)) return "open failed";
  {
    CeArchive ar(f, CE_ARCHIVE_STORE, buffer);
    store(ar);
    close_archive(ar);
  }
  close_ce_file(f);
  return kvtest::read_file(p);
}

// Runs load() over a loading archive on the bytes.
template <class Load>
void load_bytes(const std::string& bytes, Load load, int buffer = 4096) {
  const std::string p = path("load.bin");
  kvtest::write_file(p, bytes);
  CeFile f;
  open_ce_file(f, p.c_str(), "r", nullptr);
  CeArchive ar(f, CE_ARCHIVE_LOAD, buffer);
  load(ar);
}

}  // namespace archivetest
