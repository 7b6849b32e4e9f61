// Test main: gives every test case a clean set of folders and environment,
// so that the configuration file, scratch files and default files of one
// case never meet another's.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "app/frame_services.h"
#include "kvtest.h"

namespace fs = std::filesystem;

namespace kvtest {
extern std::string g_case_dir;
}

namespace {

class FolderPerCase : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    const char* base = std::getenv("KV_TEST_ROOT");
    std::string root = base && *base ? base : fs::temp_directory_path().string();
    std::string templ = root + "/kvtest-XXXXXX";
    if (!mkdtemp(templ.data())) {
      perror("mkdtemp");
      std::abort();
    }
    kvtest::g_case_dir = templ;
    fs::create_directories(templ + "/home/Documents");
    fs::create_directories(templ + "/tmp");
    fs::create_directories(templ + "/work");
    setenv("HOME", (templ + "/home").c_str(), 1);
    setenv("TMPDIR", (templ + "/tmp").c_str(), 1);
    setenv("TMP", (templ + "/tmp").c_str(), 1);
    setenv("TEMP", (templ + "/tmp").c_str(), 1);
    unsetenv("XDG_DOCUMENTS_DIR");
    setenv("KESTROVA_PATH", KV_INSTALL_DIR, 1);
    setenv("KESTROVA_TEST", "1", 1);
    if (chdir((templ + "/work").c_str()) != 0) std::abort();
  }
  void OnTestEnd(const testing::TestInfo& info) override {
    if (info.result()->Passed() && !std::getenv("KV_KEEP_TEST_DIRS")) {
      if (chdir("/") == 0) {
        std::error_code ec;
        fs::remove_all(kvtest::g_case_dir, ec);
      }
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // The frame answers the services of the lower layers, as in the program.
  install_frame_services();
  testing::UnitTest::GetInstance()->listeners().Append(new FolderPerCase);
  return RUN_ALL_TESTS();
}
