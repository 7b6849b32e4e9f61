// File, Print in the running program: the printer settings are read from
// the documents folder at the view's first draw, and the command goes to
// the print-to-file road or to the printer road as they say.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "support/kvtest.h"
#include "support/program.h"

namespace {

bool has_msg(const std::vector<std::string>& state, const std::string& text) {
  for (const auto& line : kvtest::lines_with(state, "msg "))
    if (line.find(text) != std::string::npos) return true;
  return false;
}

void write_settings(const std::string& text) {
  const char* home = std::getenv("HOME");
  ASSERT_NE(home, nullptr);
  const std::string docs = std::string(home) + "/Documents";
  std::filesystem::create_directories(docs);
  std::ofstream(docs + "/kestrovahardcopydefault") << text;
}

}  // namespace

bool has_window(const std::vector<std::string>& state, const std::string& title) {
  for (const auto& line : kvtest::lines_with(state, "window "))
    if (line.size() >= title.size() && line.compare(line.size() - title.size(), title.size(), title) == 0)
      return true;
  return false;
}

TEST(PrintProgram, PrintToFileWritesThePageChosenInTheChooser) {
  write_settings("PrintToFile:\t\tYes\nFileFormat:\t\tPS\n");
  const std::string folder = kvtest::work_dir() + "/prints";
  std::filesystem::create_directories(folder);
  kvtest::Program p;
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  ASSERT_EQ(p.send("menu File/Print...").front(), "ok") << p.stderr_text();
  auto s = kvtest::wait_state(p, [](const auto& st) { return has_window(st, "Print To File"); });
  ASSERT_TRUE(has_window(s, "Print To File")) << p.stderr_text();
  // The typed folder is entered, then the name is taken.
  p.send("input 1 " + folder);
  p.send("press Save");
  p.send("input 1 view.ps");
  p.send("press Save");
  const std::string file = folder + "/view.ps";
  s = kvtest::wait_state(p, [&](const auto&) { return std::filesystem::exists(file) && std::filesystem::file_size(file) > 100; });
  ASSERT_TRUE(std::filesystem::exists(file)) << p.stderr_text();
  p.post("close");
  for (int i = 0; i < 20 && p.running(); ++i) p.send("press No", 1.0);
  EXPECT_EQ(p.wait_exit(), 0);
  std::ifstream in(file, std::ios::binary);
  std::string head(4, '\0');
  in.read(head.data(), 4);
  EXPECT_EQ(head, "%!PS");
  EXPECT_EQ(kvtest::run_command({"/usr/bin/gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=nullpage", file}), 0)
      << "Ghostscript reads the page";
}

namespace {

// A fake `lp` and `lpstat` first on PATH: lpstat lists two queues; lp
// writes its arguments one a line to lp.args and copies the file it was
// given (its last argument) to lp.ps, both in `out`.
void fake_print_queue(const std::string& out) {
  const std::string bin = out + "/bin";
  std::filesystem::create_directories(bin);
  kvtest::write_file(bin + "/lpstat", "#!/bin/sh\nprintf 'office\\nlab\\n'\n");
  kvtest::write_file(bin + "/lp", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > " + out +
                                      "/lp.args.part\nfor a in \"$@\"; do last=$a; done\ncp \"$last\" " + out +
                                      "/lp.ps\nmv " + out + "/lp.args.part " + out + "/lp.args\n");
  for (const char* name : {"/lp", "/lpstat"})
    std::filesystem::permissions(bin + name, std::filesystem::perms::owner_all);
  const char* path = std::getenv("PATH");
  setenv("PATH", (bin + ":" + (path ? path : "/usr/bin:/bin")).c_str(), 1);
}

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    out.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return out;
}

// The arguments lp received, once it has run.
std::vector<std::string> lp_args(kvtest::Program& p, const std::string& out) {
  kvtest::wait_state(p, [&](const auto&) { return std::filesystem::exists(out + "/lp.args"); });
  return split_lines(kvtest::read_file(out + "/lp.args"));
}

struct Field {
  std::string value;
  bool active = false;
};

// The fields of the shown windows by label (or tooltip).
std::map<std::string, Field> fields(kvtest::Program& p) {
  std::map<std::string, Field> out;
  for (const auto& line : kvtest::lines_with(p.send("fields"), "field ")) {
    const std::size_t a = line.rfind('|'), b = line.rfind('|', a - 1);
    out[line.substr(0, b)] = {line.substr(b + 1, a - b - 1), line.substr(a + 1) == "1"};
  }
  return out;
}

bool wait_window(kvtest::Program& p, const std::string& title) {
  auto s = kvtest::wait_state(p, [&](const auto& st) { return has_window(st, title); });
  return has_window(s, title);
}

bool wait_gone(kvtest::Program& p, const std::string& title) {
  auto s = kvtest::wait_state(p, [&](const auto& st) { return !has_window(st, title); });
  return !has_window(s, title);
}

void close_program(kvtest::Program& p) {
  p.post("close");
  for (int i = 0; i < 20 && p.running(); ++i) p.send("press No", 1.0);
  EXPECT_EQ(p.wait_exit(), 0);
}

}  // namespace

TEST(PrintProgram, PrintWithoutFileHandsThePageToTheQueue) {
  const std::string out = kvtest::work_dir() + "/queue";
  fake_print_queue(out);
  write_settings("PrintToFile:\t\tNo\nPrinterName:\t\toffice\nNumberOfCopies:\t\t2\n"
                 "PaperCut:\t\tA4\nOrientation:\t\tLandscape\nSelectRegion: \t\tNo\n");
  kvtest::Program p;
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  ASSERT_EQ(p.send("menu File/Print...").front(), "ok") << p.stderr_text();
  const auto args = lp_args(p, out);
  // One argument each, the page last.
  ASSERT_EQ(args.size(), 9u) << kvtest::read_file(out + "/lp.args");
  const std::vector<std::string> head = {"-d", "office", "-n", "2", "-o", "media=iso_a4_210x297mm",
                                         "-o", "orientation-requested=4"};
  EXPECT_EQ(std::vector<std::string>(args.begin(), args.begin() + 8), head);
  EXPECT_FALSE(std::filesystem::exists(args[7])) << "the page file is removed once lp has taken it";
  EXPECT_EQ(kvtest::run_command({"/usr/bin/gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=nullpage",
                                 out + "/lp.ps"}),
            0)
      << "Ghostscript reads the page";
  // The landscape device's page: A4 across.
  EXPECT_NE(kvtest::read_file(out + "/lp.ps").find("%%BoundingBox: 0 0 842 595\n"), std::string::npos);
  // The whole view as Pixel.bmp in the program's working folder (the
  // documents folder at start), upright.
  const auto s = kvtest::wait_state(p, [](const auto& st) { return has_msg(st, "PRINTING DONE"); });
  const auto view = kvtest::lines_with(s, "view ");
  ASSERT_FALSE(view.empty());
  int vx = 0, vy = 0, vw = 0, vh = 0;
  std::sscanf(view[0].c_str(), "%d %d %d %d", &vx, &vy, &vw, &vh);
  const std::string bmp = kvtest::home_dir() + "/Documents/Pixel.bmp";
  EXPECT_EQ(kvtest::run_command("identify -format '%m %w %h' " + bmp),
            "BMP3 " + std::to_string(vw) + " " + std::to_string(vh));
  const std::string bytes = kvtest::read_file(bmp);
  ASSERT_GT(bytes.size(), 54u);
  EXPECT_EQ(std::size_t(std::uint8_t(bytes[2]) | std::uint8_t(bytes[3]) << 8 | std::uint8_t(bytes[4]) << 16 |
                        std::uint8_t(bytes[5]) << 24),
            bytes.size());
  close_program(p);
}

TEST(PrintProgram, PrintToAnUnknownQueueSaysSo) {
  const std::string out = kvtest::work_dir() + "/queue";
  fake_print_queue(out);
  write_settings("PrintToFile:\t\tNo\nPrinterName:\t\tattic\n");
  kvtest::Program p;
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  ASSERT_EQ(p.send("menu File/Print...").front(), "ok");
  const auto s = kvtest::wait_state(p, [](const auto& st) { return has_msg(st, "CANNOT OPEN THE PRINTER \"attic\""); });
  EXPECT_TRUE(has_msg(s, "CANNOT OPEN THE PRINTER \"attic\""));
  EXPECT_FALSE(std::filesystem::exists(out + "/lp.args"));
  close_program(p);
}

TEST(PrintProgram, PrintSetupShowsEditsAndStoresTheSettings) {
  const std::string out = kvtest::work_dir() + "/queue";
  fake_print_queue(out);
  write_settings("PrintToFile:\t\tNo\nPrinterName:\t\toffice\nPaperCut:\t\tLetter\nPSLevel:\t\t2\n"
                 "FileFormat:\t\tPS\nOrientation:\t\tPortrait\nSelectRegion: \t\tNo\n");
  kvtest::Program p;
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  ASSERT_EQ(p.send("menu File/Print Setup...").front(), "ok") << p.stderr_text();
  ASSERT_TRUE(wait_window(p, "Print Setup")) << p.stderr_text();
  auto f = fields(p);
  EXPECT_EQ(f["Printer:"].value, "office");
  EXPECT_EQ(f["Installed printers"].value, "office") << "the queue of the settings is selected";
  EXPECT_EQ(f["Paper:"].value, "Letter");
  EXPECT_FALSE(f["Width:"].active) << "only a user-defined paper is edited by hand";
  EXPECT_FALSE(f["File format:"].active) << "print to file is off";

  // The unit changes only what is shown.
  p.send("choose Unit:|mm");
  f = fields(p);
  EXPECT_EQ(f["Width:"].value, "215.90");
  EXPECT_EQ(f["Length:"].value, "279.40");
  EXPECT_EQ(f["Margin:"].value, "7.62");
  p.send("choose Unit:|inch");
  f = fields(p);
  EXPECT_EQ(f["Width:"].value, "8.50");
  EXPECT_EQ(f["Margin:"].value, "0.30");

  // A width with two points is refused and the default put back.
  p.send("choose Paper:|User Defined");
  EXPECT_TRUE(fields(p)["Width:"].active);
  p.send("choose Unit:|mm");
  EXPECT_EQ(p.send("type 1 8.5.1").front(), "ok");
  auto s = kvtest::wait_state(p, [](const auto& st) { return has_msg(st, "THE PAPER WIDTH MUST BE A NUMBER"); });
  EXPECT_TRUE(has_msg(s, "THE PAPER WIDTH MUST BE A NUMBER"));
  EXPECT_EQ(fields(p)["Width:"].value, "215.90");

  // Level 1 clears both encodings; a GIF file has no PostScript controls.
  p.send("choose PS level:|Level 1");
  f = fields(p);
  EXPECT_EQ(f["Run-length encoding"].value, "0");
  EXPECT_FALSE(f["Run-length encoding"].active);
  EXPECT_EQ(f["ASCII85 encoding"].value, "0");
  p.send("press Print to file");
  p.send("choose File format:|Gif");
  f = fields(p);
  for (const char* name : {"Colour:", "PS level:", "Binding:", "Bounding box", "Time stamp", "File name", "Banner"})
    EXPECT_FALSE(f[name].active) << name;
  EXPECT_TRUE(f["Reverse video"].active);
  EXPECT_FALSE(f["Printer:"].active);

  // Cancel keeps the settings, but the printer takes the paper last chosen.
  p.send("choose Paper:|A4");
  ASSERT_EQ(p.send("press Cancel").front(), "ok");
  ASSERT_TRUE(wait_gone(p, "Print Setup"));
  ASSERT_EQ(p.send("menu File/Print...").front(), "ok");
  auto args = lp_args(p, out);
  ASSERT_EQ(args.size(), 9u);
  EXPECT_EQ(args[5], "media=iso_a4_210x297mm");
  EXPECT_EQ(args[7], "orientation-requested=3");
  std::filesystem::remove(out + "/lp.args");

  // OK takes the edited copy over; Store writes it as the user's settings.
  ASSERT_EQ(p.send("menu File/Print Setup...").front(), "ok");
  ASSERT_TRUE(wait_window(p, "Print Setup"));
  f = fields(p);
  EXPECT_EQ(f["Paper:"].value, "Letter") << "the cancelled dialog changed nothing";
  EXPECT_EQ(f["PS level:"].value, "Level 2");
  p.send("choose Paper:|Legal");
  p.send("press Landscape");
  p.send("press One copy more");
  p.send("press Store these settings as my settings");
  ASSERT_EQ(p.send("press OK").front(), "ok");
  ASSERT_TRUE(wait_gone(p, "Print Setup"));
  const std::string stored = kvtest::read_file(kvtest::home_dir() + "/Documents/kestrovahardcopydefault");
  EXPECT_NE(stored.find("PaperCut:\t\tLegal\n"), std::string::npos) << stored;
  EXPECT_NE(stored.find("Orientation:\t\tLandscape\n"), std::string::npos) << stored;
  EXPECT_NE(stored.find("NumberOfCopies:\t\t2\n"), std::string::npos) << stored;
  ASSERT_EQ(p.send("menu File/Print...").front(), "ok");
  args = lp_args(p, out);
  ASSERT_EQ(args.size(), 9u);
  EXPECT_EQ(args[3], "2");
  EXPECT_EQ(args[5], "media=na_legal_8.5x14in");
  EXPECT_EQ(args[7], "orientation-requested=4");
  close_program(p);
}
