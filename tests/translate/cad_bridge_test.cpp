// The bridge to the outside translators, run against fake translator
// programs (shell scripts) that log their arguments and write or leave out
// their output files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "base/messages.h"
#include "base/questions.h"
#include "kvtest.h"
#include "model/dbfile.h"
#include "model/file_manager.h"
#include "model/store.h"
#include "translate/cad_bridge.h"

namespace {

std::vector<std::pair<int, std::string>> g_msgs;
int g_yes = 1;
int g_select = 1;

struct Fixture {
  MessageService saved_msg = MSGSVC;
  QuestionService saved_q = QUESTIONSVC;
  std::string trans, temp, log, data;
  Fixture() {
    g_msgs.clear();
    MSGSVC.print_msg = [](int n, const char* t) { g_msgs.emplace_back(n, t ? t : ""); };
    QUESTIONSVC.ask_yes_no_always = [](int& a, const char*, int) { a = g_yes; };
    QUESTIONSVC.select_categories = [](const char* path) {
      kvtest::write_file(std::string(path), "<CATEGORY INFORMATION OF PART>\nchosen\n");
      return g_select;
    };
    trans = kvtest::work_dir() + "/trans dir";
    temp = kvtest::work_dir() + "/tmp";
    log = kvtest::work_dir() + "/argv.log";
    data = kvtest::work_dir() + "/data";
    kvtest::run_command("mkdir -p '" + trans + "' '" + temp + "' '" + data + "'");
    setenv("TRANS_PATH_ACIS", (trans + "/").c_str(), 1);
    setenv("TRANS_PATH_UG", trans.c_str(), 1);
    setenv("TEMP", temp.c_str(), 1);
    set_model_workspace_values();
    reset_model_store();
  }
  ~Fixture() {
    MSGSVC = saved_msg;
    QUESTIONSVC = saved_q;
  }
  // A fake translator: logs "tag" and its arguments, one a line, then runs
  // the shell lines of `body` (with $1.. its arguments).
  void program(const std::string& name, const std::string& tag, const std::string& body) {
    const std::string path = trans + "/" + name;
    kvtest::write_file(path, "#!/bin/sh\n{ echo '" + tag + "'; for a in \"$@\"; do echo \"$a\"; done; } >> '" +
                                 log + "'\n" + body + "\n");
    chmod(path.c_str(), 0755);
  }
  std::vector<std::string> logged() const {
    std::vector<std::string> out;
    std::istringstream in(kvtest::read_file(log));
    std::string line;
    while (std::getline(in, line)) out.push_back(line);
    return out;
  }
  bool said(int number) const {
    for (const auto& m : g_msgs)
      if (m.first == number) return true;
    return false;
  }
  std::string temp_listing() const { return kvtest::run_command("ls -A '" + temp + "'"); }
};

const char* kLin = "KRYD DATA (LARGE FORMAT)\nPART PUNCH\nLINE       1\n"
                   "    0.0000000000E+00    0.0000000000E+00    0.0000000000E+00\n"
                   "    1.0000000000E+00    0.0000000000E+00    0.0000000000E+00\n";

}  // namespace

// The ".bat" form runs before the ".exe"; the file chosen reaches the
// program as one argument, however it is spelt; the line-data file it
// writes is read and removed with its folder.
TEST(CadBridge, ImportRunsTheBatFormWithItsArguments) {
  Fixture fx;
  fx.program("tssat.bat", "bat", "cp '" + fx.data + "/fix.lin' \"$3\"");
  fx.program("tssat.exe", "exe", "exit 0");
  kvtest::write_file(fx.data + "/fix.lin", kLin);
  const std::string input = fx.data + "/my part; $(touch pwned) 'q'.sat";
  kvtest::write_file(input, "ACIS");
  std::strcpy(FILEPATH, input.c_str());
  int status = 9;
  EXPECT_EQ(import_acis(status), 1);
  EXPECT_EQ(status, 0);
  const auto argv = fx.logged();
  ASSERT_EQ(argv.size(), 4u);
  EXPECT_EQ(argv[0], "bat");
  EXPECT_EQ(argv[1], "-rl");
  EXPECT_EQ(argv[2], input);
  EXPECT_EQ(path_base_name(argv[3]), "~kstrv__.lin");
  EXPECT_EQ(argv[3].rfind(fx.temp + "/", 0), 0u);
  EXPECT_FALSE(kvtest::file_exists(fx.data + "/pwned"));
  EXPECT_FALSE(kvtest::file_exists(kvtest::work_dir() + "/pwned"));
  EXPECT_TRUE(fx.said(103604));
  EXPECT_TRUE(fx.said(103617));
  EXPECT_TRUE(fx.said(100128));
  EXPECT_EQ(fx.temp_listing(), "");  // the scratch folder is gone
}

// Every import kind runs its own program with "-rl"; one that writes
// nothing fails with 103605 and leaves no scratch files.
TEST(CadBridge, ImportKindsAndATranslatorThatWritesNothing) {
  Fixture fx;
  kvtest::write_file(fx.data + "/in.model", "x");
  std::strcpy(FILEPATH, (fx.data + "/in.model").c_str());
  struct Case {
    int (*entry)(int&);
    const char* program;
  } cases[] = {{import_acis, "tssat"},   {import_catia4, "tscat4"}, {import_catia5, "tscat5"},
               {import_step, "tsstep"},  {import_proe, "tsproe"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    kvtest::write_file(fx.log, "");
    g_msgs.clear();
    fx.program(std::string(c.program) + ".exe", c.program, "exit 3");
    int status = 0;
    EXPECT_EQ(c.entry(status), 0);
    EXPECT_EQ(status, -1);
    const auto argv = fx.logged();
    ASSERT_EQ(argv.size(), 4u);
    EXPECT_EQ(argv[0], c.program);
    EXPECT_EQ(argv[1], "-rl");
    EXPECT_TRUE(fx.said(103605));
    EXPECT_FALSE(fx.said(100128));
    EXPECT_EQ(fx.temp_listing(), "");
  }
}

// No folder, an empty one, or a folder without the program: 103606 with
// the translator's name before anything is run or touched; a missing input
// file gives 103599.
TEST(CadBridge, MissingTranslatorOrInput) {
  Fixture fx;
  std::string path;
  unsetenv("TRANS_PATH_ACIS");
  EXPECT_EQ(find_translator(path, TRANS_STEP), 0);
  EXPECT_EQ(g_msgs.back(), std::make_pair(103606, std::string("STEP")));
  setenv("TRANS_PATH_ACIS", "", 1);
  EXPECT_EQ(find_translator(path, TRANS_CATIA5), 0);
  setenv("TRANS_PATH_ACIS", fx.trans.c_str(), 1);
  EXPECT_EQ(find_translator(path, TRANS_ACIS), 0);
  EXPECT_EQ(find_translator(path, 9), 0);
  EXPECT_EQ(g_msgs.back(), std::make_pair(103606, std::string("")));
  // Trailing separators give the same program.
  fx.program("tssat.exe", "exe", "");
  std::string a, b;
  ASSERT_EQ(find_translator(a, TRANS_ACIS), 1);
  setenv("TRANS_PATH_ACIS", (fx.trans + "//").c_str(), 1);
  ASSERT_EQ(find_translator(b, TRANS_ACIS), 1);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a, fx.trans + "/tssat.exe");
  std::strcpy(FILEPATH, (fx.data + "/none.sat").c_str());
  int status = 0;
  EXPECT_EQ(import_acis(status), 0);
  EXPECT_EQ(g_msgs.back().first, 103599);
  EXPECT_EQ(fx.logged().size(), 0u);
}

namespace {

void one_line_model() {
  NPART = 1;
  std::memcpy(PARTNAME[1], "DIE     ", 8);
  PARTON[1] = 1;
  NLINE = 1;
  NLPT = 2;
  LINEPK[1] = 2 * 1000 + 1;
}

}  // namespace

// Export: the line data goes to the program with "-wl", its output is
// renamed onto the chosen file; a program that writes nothing gives 103819
// and no file; an empty model stops with 103817 before any question.
TEST(CadBridge, Export) {
  Fixture fx;
  const std::string out = fx.data + "/out file.stp";
  std::strcpy(FILEPATH, out.c_str());
  int status = 0;
  EXPECT_EQ(export_step(status), 0);
  EXPECT_EQ(status, -1);
  EXPECT_EQ(g_msgs.back().first, 103817);

  one_line_model();
  fx.program("tsstep.exe", "step",
             "head -1 \"$2\" > '" + fx.data + "/head.txt'; echo STEP > \"$3\"");
  kvtest::write_file(out, "old");
  EXPECT_EQ(export_step(status), 1);
  EXPECT_EQ(status, 0);
  const auto argv = fx.logged();
  ASSERT_EQ(argv.size(), 4u);
  EXPECT_EQ(argv[1], "-wl");
  EXPECT_EQ(path_base_name(argv[2]), "~kstrv__.lin");
  EXPECT_EQ(path_base_name(argv[3]), "~kstrv__.stp");
  EXPECT_EQ(kvtest::read_file(fx.data + "/head.txt"), "KRYD DATA (LARGE FORMAT)\n");
  EXPECT_EQ(kvtest::read_file(out), "STEP\n");
  EXPECT_EQ(g_msgs.back(), std::make_pair(100138, std::string("out file.stp")));
  EXPECT_EQ(fx.temp_listing(), "");

  // Declining to overwrite ends the export without a word.
  g_yes = 2;
  g_msgs.clear();
  EXPECT_EQ(export_step(status), 0);
  EXPECT_TRUE(g_msgs.empty());
  EXPECT_EQ(kvtest::read_file(out), "STEP\n");
  g_yes = 1;

  fx.program("tscat4.exe", "cat4", "exit 0");
  EXPECT_EQ(export_catia4(status), 0);
  EXPECT_EQ(g_msgs.back().first, 103819);
  EXPECT_FALSE(kvtest::file_exists(out));
  EXPECT_EQ(fx.temp_listing(), "");
}

// UG: a first run writes the category file, the user confirms the
// categories, a second run reads with them; a cancelled choice leaves the
// category file and imports nothing.
TEST(CadBridge, UgRunsTwice) {
  Fixture fx;
  kvtest::write_file(fx.data + "/fix.lin", kLin);
  kvtest::write_file(fx.data + "/part.prt", "UG");
  std::strcpy(FILEPATH, (fx.data + "/part.prt").c_str());
  fx.program("ugtrans.bat", "ug",
             "if [ \"$1\" = -c ]; then echo '<CATEGORY INFORMATION OF PART>' > \"$3\"; "
             "else head -2 \"$5\" | tail -1 > '" + fx.data + "/chosen.txt'; cp '" + fx.data +
                 "/fix.lin' \"$3\"; fi");
  int status = 0;
  EXPECT_EQ(import_ug(status), 1);
  const auto argv = fx.logged();
  ASSERT_EQ(argv.size(), 10u);
  EXPECT_EQ(argv[1], "-c");
  EXPECT_EQ(path_base_name(argv[3]), "~kstrv__.cfg");
  EXPECT_EQ(argv[5], "-r");
  EXPECT_EQ(argv[6], fx.data + "/part.prt");
  EXPECT_EQ(path_base_name(argv[7]), "~kstrv__.lin");
  EXPECT_EQ(argv[8], "-c");
  EXPECT_EQ(argv[9], argv[3]);
  EXPECT_EQ(kvtest::read_file(fx.data + "/chosen.txt"), "chosen\n");
  EXPECT_TRUE(fx.said(100128));
  EXPECT_EQ(fx.temp_listing(), "");

  g_select = 0;
  g_msgs.clear();
  EXPECT_EQ(import_ug(status), 0);
  EXPECT_EQ(status, -1);
  EXPECT_EQ(g_msgs.back().first, 103605);
  EXPECT_NE(kvtest::run_command("ls -AR '" + fx.temp + "'").find("~kstrv__.cfg"),
            std::string::npos);
  g_select = 1;
}
