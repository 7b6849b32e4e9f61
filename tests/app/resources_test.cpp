// Resource folders per language, the dialog archive and the message
// catalogue container, read from real files packed by kvpack.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/messages.h"
#include "app/resources.h"
#include "app/startup.h"
#include "resources_fixture.h"
#include "support/kvtest.h"

namespace fs = std::filesystem;
using kvfix::queued_texts;

namespace {

std::string resolve(const char* name, int* result = nullptr) {
  char buffer[1024];
  std::snprintf(buffer, sizeof buffer, "%s", name);
  int r = get_resource_path(buffer);
  if (result) *result = r;
  return buffer;
}

// Two descriptions packed into the English archive of a private install.
std::string install_dialogs(bool swap) {
  std::string dir = kvtest::private_install_copy();
  std::string src = kvtest::case_dir() + "/src/";
  kvtest::write_file(src + "gui_element_filter.dlg",
                     "ID_WINDOW,Window,Element Filter,0,0,300,200\r\n\nID_OK,Button,OK,10,10,60,24\n");
  kvtest::write_file(src + "other.dlg", "ID_WINDOW,Window,Other,0,0,100,100\n");
  std::vector<std::string> args = {"dialogs", dir + "/English/kestrova.cdf"};
  if (swap) args.push_back("--swap");
  args.push_back(src + "gui_element_filter.dlg");
  args.push_back(src + "other.dlg");
  EXPECT_EQ(kvfix::run_kvpack(args), 0);
  return dir;
}

std::string entry_text(const char* entry) {
  // The entry is the name, "=", a line break and zero-terminated lines up to
  // an empty one: walk to the closing empty line and keep it.
  const char* p = entry;
  while (*p) p += std::strlen(p) + 1;
  return std::string(entry, static_cast<size_t>(p - entry) + 1);
}

}  // namespace

TEST(ResourcePath, EnglishFileAndMissingFile) {
  std::string root = kvtest::install_dir();
  int r = 1;
  EXPECT_EQ(resolve("kestrova.cmf", &r), root + "/English/kestrova.cmf");
  EXPECT_EQ(r, 0);

  EXPECT_EQ(resolve("no_such_file.txt", &r), "no_such_file.txt");  // buffer unchanged
  EXPECT_EQ(r, -1);
  ASSERT_EQ(queued_texts().size(), 1u);
  EXPECT_EQ(queued_texts()[0], "CAN NOT FIND THE RESOURCE FILE: " + root +
                                   "/English/no_such_file.txt, USE ENGLISH RESOURCE");
}

TEST(ResourcePath, LanguageFallbacks) {
  std::string dir = kvtest::private_install_copy();
  fs::create_directories(dir + "/Chinese");
  kvtest::write_file(dir + "/Chinese/kestrova.mnu", "menu\n");
  kvtest::write_file(dir + "/English/kestrova.mnu", "menu\n");
  int r = 1;

  // Index 17 is out of the table: English, without a message.
  LANGIDX = 17;
  EXPECT_EQ(resolve("kestrova.mnu", &r), dir + "/English/kestrova.mnu");
  EXPECT_EQ(LANGIDX, 0);
  EXPECT_TRUE(queued_texts().empty());

  // A language folder with the file uses it.
  LANGIDX = 1;
  EXPECT_EQ(resolve("kestrova.mnu", &r), dir + "/Chinese/kestrova.mnu");
  EXPECT_EQ(r, 0);

  // A language folder without the file: English for that file only.
  EXPECT_EQ(resolve("kestrova.cmf", &r), dir + "/English/kestrova.cmf");
  EXPECT_EQ(LANGIDX, 1);
  ASSERT_EQ(queued_texts().size(), 1u);
  EXPECT_EQ(queued_texts()[0], "CAN NOT FIND THE RESOURCE FILE: " + dir +
                                   "/Chinese/kestrova.cmf, USE ENGLISH RESOURCE");

  // No language folder at all: English from now on.
  LANGIDX = 2;
  EXPECT_EQ(resolve("kestrova.mnu", &r), dir + "/English/kestrova.mnu");
  EXPECT_EQ(r, 0);
  EXPECT_EQ(LANGIDX, 0);
  ASSERT_EQ(queued_texts().size(), 2u);
  EXPECT_EQ(queued_texts()[1], "CAN NOT FIND THE RESOURCE FILES FOR Japanese, USE ENGLISH RESOURCE");
  EXPECT_STREQ(LANGTAB[7], "Central Europe");
  EXPECT_STREQ(LANGTAB[16], "Vietnamese");
}

TEST(ResourcePathDeathTest, ProductPathUnsetEndsWithStatus4) {
  unsetenv("KESTROVA_PATH");
  char buffer[1024] = "kestrova.cmf";
  EXPECT_EXIT(get_resource_path(buffer), testing::ExitedWithCode(4),
              "KESTROVA: get resource path::\nThe env. variable 'KESTROVA_PATH' is not set!");
}

TEST(ResourcePath, IsFolderAndReverseBytes) {
  EXPECT_TRUE(is_folder(kvtest::install_dir().c_str()));
  EXPECT_FALSE(is_folder((kvtest::install_dir() + "/English/kestrova.cmf").c_str()));
  EXPECT_FALSE(is_folder("/no/such/folder"));
  EXPECT_FALSE(is_folder(nullptr));
  int32_t v = 0x01000000;
  EXPECT_EQ(reverse_bytes(&v, 4), 1);
  EXPECT_EQ(v, 1);
}

class DialogArchive : public testing::TestWithParam<bool> {};

TEST_P(DialogArchive, FindsEntriesIgnoringCaseInBothByteOrders) {
  install_dialogs(GetParam());
  char* entry = read_dlg_archive_entry("Gui_Element_Filter.DLG");
  ASSERT_NE(entry, nullptr);
  // Stored as written: name, "=", a line break, the lines (blank ones and
  // carriage returns left out), then the closing empty line.
  const std::string nul(1, '\0');
  std::string expected = "gui_element_filter.dlg=\n" + std::string("ID_WINDOW,Window,Element Filter,0,0,300,200") +
                         nul + "ID_OK,Button,OK,10,10,60,24" + nul + nul;
  EXPECT_EQ(entry_text(entry), expected);
  std::free(entry);

  entry = read_dlg_archive_entry("other.dlg");
  ASSERT_NE(entry, nullptr);
  EXPECT_STREQ(entry, "other.dlg=\nID_WINDOW,Window,Other,0,0,100,100");
  std::free(entry);

  EXPECT_EQ(read_dlg_archive_entry("missing.dlg"), nullptr);
  EXPECT_EQ(read_dlg_archive_entry(std::string(200, 'a').c_str()), nullptr);
}

INSTANTIATE_TEST_SUITE_P(ByteOrder, DialogArchive, testing::Bool(),
                         [](const auto& info) { return info.param ? "Swapped" : "Native"; });

TEST(DialogArchive, KvpackRefusesBadNames) {
  std::string src = kvtest::case_dir() + "/src/";
  kvtest::write_file(src + "a=b.dlg", "x,y,z\n");
  std::string long_name = std::string(124, 'n') + ".dlg";  // 128 bytes
  kvtest::write_file(src + long_name, "x,y,z\n");
  kvtest::write_file(src + "sub/A.DLG", "x,y,z\n");
  kvtest::write_file(src + "a.dlg", "x,y,z\n");
  std::string out = kvtest::case_dir() + "/out.cdf";
  EXPECT_NE(kvfix::run_kvpack({"dialogs", out, src + "a=b.dlg"}), 0);
  EXPECT_NE(kvfix::run_kvpack({"dialogs", out, src + long_name}), 0);
  EXPECT_NE(kvfix::run_kvpack({"dialogs", out, src + "a.dlg", src + "sub/A.DLG"}), 0);
  EXPECT_NE(kvfix::run_kvpack({"dialogs", out, src + "missing.dlg"}), 0);
  EXPECT_FALSE(kvtest::file_exists(out));
}

// Damaged archives: every one gives null, never a crash or a huge
// allocation (the sanitizer build checks the reads).
TEST(DialogArchive, DamagedArchivesAreRefused) {
  kvfix::RawArchive good;
  good.count = 2;
  good.keys = {5, 5};
  good.ends = {8, 16};
  good.entries = std::string("a.dlg=\n\0b.dlg=\n\0", 16);

  struct Case {
    const char* what;
    std::string bytes;
    bool finds_b;
  };
  std::vector<Case> cases;
  cases.push_back({"intact", good.bytes(), true});
  auto with = [&](auto change) {
    kvfix::RawArchive a = good;
    change(a);
    return a.bytes();
  };
  cases.push_back({"empty file", "", false});
  cases.push_back({"short header", good.bytes().substr(0, 30), false});
  cases.push_back({"wrong magic", with([](auto& a) { a.magic = "QVX/KESTROVA_MESSAGE"; }), false});
  cases.push_back({"huge count", with([](auto& a) { a.count = 0x7fffffff; }), false});
  cases.push_back({"negative count", with([](auto& a) { a.count = -3; }), false});
  cases.push_back({"count past the tables", with([](auto& a) { a.count = 3; }), false});
  cases.push_back({"data start past the end", with([](auto& a) { a.data = 100000; }), false});
  cases.push_back({"negative data start", with([](auto& a) { a.data = -5; }), false});
  cases.push_back({"end past the file", with([](auto& a) { a.ends = {8, 17}; }), false});
  cases.push_back({"huge end", with([](auto& a) { a.ends = {8, 0x7ffffff0}; }), false});
  cases.push_back({"ends running back", with([](auto& a) { a.ends = {12, 8}; }), false});
  cases.push_back({"negative end", with([](auto& a) { a.ends = {-8, 16}; }), false});
  cases.push_back({"key past its entry", with([](auto& a) { a.keys = {9, 5}; }), false});
  cases.push_back({"negative key", with([](auto& a) { a.keys = {-1, 5}; }), false});
  cases.push_back({"truncated data", good.bytes().substr(0, good.bytes().size() - 4), false});
  cases.push_back({"truncated tables", good.bytes().substr(0, 45), false});
  cases.push_back({"no entries", with([](auto& a) { a.count = 0; a.keys = {}; a.ends = {}; a.entries = ""; }),
                   false});
  // A name longer than 127 bytes cannot be asked for; the entries after it
  // are still found.
  cases.push_back({"long name first", with([](auto& a) {
                     std::string name(130, 'x');
                     a.keys = {130, 5};
                     a.ends = {132, 140};
                     a.entries = name + "=\n" + std::string("b.dlg=\n\0", 8);
                   }),
                   true});

  std::string dir = kvtest::private_install_copy();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kvtest::write_file(dir + "/English/kestrova.cdf", c.bytes);
    char* entry = read_dlg_archive_entry("b.dlg");
    EXPECT_EQ(entry != nullptr, c.finds_b);
    if (entry) {
      EXPECT_STREQ(entry, "b.dlg=\n");
    }
    std::free(entry);
    entry = read_dlg_archive_entry(std::string(130, 'x').c_str());
    EXPECT_EQ(entry, nullptr);
    std::free(entry);
  }
}

TEST(DialogArchiveDeathTest, MissingArchiveEndsWithStatus4) {
  std::string dir = kvtest::private_install_copy();
  fs::remove(dir + "/English/kestrova.cdf");
  EXPECT_EXIT(read_dlg_archive_entry("a.dlg"), testing::ExitedWithCode(4),
              "KESTROVA: Create Dialog:\nCan't open file:");
}

class MessageCatalogue : public testing::TestWithParam<bool> {};

TEST_P(MessageCatalogue, OpensInBothByteOrders) {
  kvfix::install_with_messages("# test texts\n\n300\tI:third\n100\tE:first %V\n200\tsecond\n", GetParam());
  open_msg_catalogue();
  ASSERT_NE(MSGINDEX.file, nullptr);
  EXPECT_EQ(MSGINDEX.count, 3);
  EXPECT_EQ(MSGINDEX.numbers[0], 100);
  EXPECT_EQ(MSGINDEX.numbers[2], 300);
  char text[1024];
  EXPECT_EQ(read_msg_entry(100, text), 10);
  EXPECT_STREQ(text, "E:first %V");
  EXPECT_EQ(read_msg_entry(200, text), 6);
  EXPECT_STREQ(text, "second");
  EXPECT_EQ(read_msg_entry(300, text), 7);
  EXPECT_EQ(read_msg_entry(150, text), -1);
  EXPECT_EQ(read_msg_entry(301, text), -1);

  FILE* was = MSGINDEX.file;
  open_msg_catalogue();  // already open: nothing changes
  EXPECT_EQ(MSGINDEX.file, was);
  close_msg_catalogue();
  EXPECT_EQ(MSGINDEX.file, nullptr);
  EXPECT_EQ(MSGINDEX.numbers, nullptr);
  EXPECT_EQ(read_msg_entry(100, text), -1);
  close_msg_catalogue();  // twice is harmless
}

INSTANTIATE_TEST_SUITE_P(ByteOrder, MessageCatalogue, testing::Bool(),
                         [](const auto& info) { return info.param ? "Swapped" : "Native"; });

TEST(MessageCatalogue, ShippedCatalogueHasTheGreeting) {
  open_msg_catalogue();
  ASSERT_NE(MSGINDEX.file, nullptr);
  char text[1024];
  ASSERT_GT(read_msg_entry(100238, text), 0);
  EXPECT_NE(std::string(text).find("KESTROVA 5.6"), std::string::npos) << text;
  EXPECT_TRUE(queued_texts().empty());
}

TEST(MessageCatalogue, MissingCatalogueIsReported) {
  std::string dir = kvtest::private_install_copy();
  fs::remove(dir + "/English/kestrova.cmf");
  open_msg_catalogue();
  EXPECT_EQ(MSGINDEX.file, nullptr);
  ASSERT_EQ(queued_texts().size(), 2u);
  EXPECT_EQ(queued_texts()[1], "CAN NOT OPEN THE FILE:kestrova.cmf, THE MESSAGE WILL NOT DISPLAY");
}

TEST(MessageCatalogue, EmptyOrDamagedCatalogueStaysClosed) {
  kvfix::RawArchive good;
  good.magic = "QVX/KESTROVA_MESSAGE";
  good.count = 2;
  good.keys = {100, 200};
  good.ends = {4, 8};
  good.entries = std::string("I:a\0I:b\0", 8);
  auto with = [&](auto change) {
    kvfix::RawArchive a = good;
    change(a);
    return a.bytes();
  };
  struct Case {
    const char* what;
    std::string bytes;
    bool opens;
    bool reported;  // a "damaged" message is queued
  };
  const Case cases[] = {
      {"intact", good.bytes(), true, false},
      {"no entries", with([](auto& a) { a.count = 0; a.keys = {}; a.ends = {}; a.entries = ""; }), false, false},
      {"wrong magic", with([](auto& a) { a.magic = "QVX/KESTROVA_DLGFILE"; }), false, false},
      {"short header", good.bytes().substr(0, 20), false, false},
      {"huge count", with([](auto& a) { a.count = 0x7fffffff; }), false, true},
      {"count past the tables", with([](auto& a) { a.count = 3; }), false, true},
      {"data start past the end", with([](auto& a) { a.data = 1 << 30; }), false, true},
      {"end past the file", with([](auto& a) { a.ends = {4, 9}; }), false, true},
      {"ends running back", with([](auto& a) { a.ends = {6, 4}; }), false, true},
      {"truncated data", good.bytes().substr(0, good.bytes().size() - 1), false, true},
  };
  std::string dir = kvtest::private_install_copy();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kvtest::write_file(dir + "/English/kestrova.cmf", c.bytes);
    size_t before = queued_texts().size();
    open_msg_catalogue();
    EXPECT_EQ(MSGINDEX.file != nullptr, c.opens);
    EXPECT_EQ(queued_texts().size() - before, c.reported ? 1u : 0u);
    char text[1024];
    EXPECT_EQ(read_msg_entry(200, text), c.opens ? 3 : -1);
    close_msg_catalogue();
  }
}

TEST(MessageCatalogue, KvpackChecksItsInput) {
  std::string src = kvtest::case_dir() + "/src/";
  std::string out = kvtest::case_dir() + "/out.cmf";
  kvtest::write_file(src + "a.txt", "100\tI:one\n");
  kvtest::write_file(src + "b.txt", "# other\n100\tI:again\n");
  kvtest::write_file(src + "bad.txt", "12x\tI:no number\n");
  kvtest::write_file(src + "notab.txt", "100 I:no tab\n");
  kvtest::write_file(src + "long.txt", "100\tI:" + std::string(1030, 'x') + "\n");
  EXPECT_NE(kvfix::run_kvpack({"messages", out, src + "a.txt", src + "b.txt"}), 0);
  EXPECT_NE(kvfix::run_kvpack({"messages", out, src + "bad.txt"}), 0);
  EXPECT_NE(kvfix::run_kvpack({"messages", out, src + "notab.txt"}), 0);
  EXPECT_NE(kvfix::run_kvpack({"messages", out, src + "long.txt"}), 0);
  EXPECT_FALSE(kvtest::file_exists(out));
  EXPECT_NE(kvfix::run_kvpack({"pictures", out, src + "a.txt"}), 0);

  // A literal backslash-n stays as written.
  kvtest::write_file(src + "c.txt", "7\tQ:line one\\nline two\r\n");
  ASSERT_EQ(kvfix::run_kvpack({"messages", out, src + "c.txt"}), 0);
  std::string bytes = kvtest::read_file(out);
  EXPECT_EQ(bytes.substr(0, 21), std::string("QVX/KESTROVA_MESSAGE\0", 21));
  EXPECT_EQ(bytes.substr(21, 4), std::string(4, '\0'));
  EXPECT_EQ(bytes.substr(45), std::string("Q:line one\\nline two\0", 21));
}
