#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis/standins_frame.h"
#include "app/kernel_entry.h"
#include "app/messages.h"
#include "app/resources.h"
#include "app/screen_menus.h"
#include "kvtest.h"
#include "support/value_answers.h"
#include "post/xy_plots.h"

namespace {

std::string cwd() {
  char buf[1024];
  return getcwd(buf, sizeof buf) ? buf : "";
}

// Blank-padded field of `width` characters.
std::vector<char> field(const std::string& text, int width) {
  std::vector<char> f(size_t(width), ' ');
  std::memcpy(f.data(), text.data(), std::min(text.size(), f.size()));
  return f;
}

TEST(KernelEntry, ValueDialogTitleIsTheWholeFieldUpToAZero) {
  int ints[2] = {1, 2}, types[2] = {0, 0}, result = 0;
  float floats[2] = {0, 0};
  char texts[48] = {};
  const auto labels = field("FIRST                   SECOND", 48);
  const int label_len = 24, count = 2, text_len = 24;
  script_value_answers({{1, {7, 8}, {}}, {2, {}, {}}});

  KENTRYMSG = 0;
  const int too_long = 300;
  ask_values_f("TITLE", too_long, labels.data(), label_len, count, ints, floats, texts, text_len,
               types, result);
  EXPECT_EQ(KENTRYMSG, 103960);
  EXPECT_TRUE(kvtest::value_dialog_titles().empty()) << "the dialog is not shown";

  const auto padded = field("OFFSET", 40);
  const int forty = 40;
  ask_values_f(padded.data(), forty, labels.data(), label_len, count, ints, floats, texts, text_len,
               types, result);
  EXPECT_EQ(kvtest::value_dialog_titles().back(), std::string("OFFSET") + std::string(34, ' '));
  EXPECT_EQ(result, 1);
  EXPECT_EQ(ints[0], 7);
  EXPECT_EQ(ints[1], 8);

  char zeroed[40] = "NODE ID";  // ends at its zero
  ask_values_f(zeroed, forty, labels.data(), label_len, count, ints, floats, texts, text_len, types,
               result);
  EXPECT_EQ(kvtest::value_dialog_titles().back(), "NODE ID");
  EXPECT_EQ(result, 2);
}

TEST(KernelEntry, ChangeDirTakesABlankPaddedFolder) {
  const std::string target = kvtest::work_dir() + "/sub";
  std::filesystem::create_directories(target);
  auto f = field(target, 200);
  int result = 1;
  const int len = 200;
  EXPECT_EQ(change_dir_f(f.data(), len, result), 0);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(cwd(), std::filesystem::canonical(target).string());

  auto missing = field(target + "/nope", 200);
  EXPECT_EQ(change_dir_f(missing.data(), len, result), -1);
  EXPECT_EQ(result, -1);
  EXPECT_EQ(cwd(), std::filesystem::canonical(target).string());

  // A two-character path is a drive: its root is entered ("C:/" here).
  const std::string drive = kvtest::work_dir() + "/C:";
  std::filesystem::create_directories(drive);
  ASSERT_EQ(chdir(kvtest::work_dir().c_str()), 0);
  auto c = field("C:", 10);
  const int ten = 10;
  EXPECT_EQ(change_dir_f(c.data(), ten, result), 0);
  EXPECT_EQ(cwd(), std::filesystem::canonical(drive).string());
}

// The curve editor: the menu answers come from a script; the graph is
// looked at while the menu is up.
std::deque<int> g_answers;
XYCurve g_seen;
float g_range[4];  // the graph's data range: x min, y min, x max, y max
int scripted(int number, int& answer) {
  EXPECT_EQ(number, 1000955);
  if (XYGraph* g = xy_graph_current(); g && !g->curves.empty()) {
    g_seen = *g->curves.front();
    std::copy(g->range, g->range + 4, g_range);
  }
  answer = g_answers.empty() ? -3 : g_answers.front();
  if (!g_answers.empty()) g_answers.pop_front();
  return 1;
}

struct CurveCase {
  std::vector<int> answers;
  int accepted;
};

TEST(KernelEntry, CurveEditorRangesAndMenuAnswers) {
  open_msg_catalogue();
  SCRMENUHOOK = scripted;
  const auto name = field("LCSTROKE", 20), title = field("PUNCH VELOCITY", 40);
  const auto xl = field("TIME  ", 10), yl = field("VELOCITY", 10);
  const int nl = 20, tl = 40, al = 10, id = 7;
  const CurveCase cases[] = {{{0}, 0}, {{-3}, 0}, {{99, 1, 3, 6, 7}, 1}, {{-1}, 1}, {{-2}, 1}};
  for (const auto& c : cases) {
    g_answers.assign(c.answers.begin(), c.answers.end());
    float x[500] = {0, 1, 2}, y[500] = {5, 5, 5};
    int count = 3, accepted = -1;
    KENTRYMSG = 0;
    edit_curve_f(count, x, y, id, name.data(), nl, title.data(), tl, xl.data(), al, yl.data(), al,
                 accepted);
    EXPECT_EQ(accepted, c.accepted) << c.answers.front();
    EXPECT_EQ(count, 3);
    EXPECT_EQ(xy_graph_current(), nullptr) << "the graph is closed";
    EXPECT_EQ(g_seen.name, "LCSTROKE");
    EXPECT_EQ(g_seen.id, 7);
    EXPECT_FLOAT_EQ(g_range[1], 2.5f);
    EXPECT_FLOAT_EQ(g_range[3], 7.5f);
    EXPECT_FLOAT_EQ(g_range[0], 0.0f);
    EXPECT_FLOAT_EQ(g_range[2], 2.0f);
  }
  EXPECT_EQ(KENTRYMSG, 100104);
  bool listed = false;
  std::string all;
  for (MsgQueueItem* q = MSGQUEUE; q; q = q->next) all += std::string(q->text) + "\n";
  for (MsgQueueItem* q = MSGQUEUE; q; q = q->next)
    if (std::string(q->text).find("CURVE LCSTROKE: 3 POINTS, X 0.000E+00 TO 2.000E+00, "
                                  "Y 5.000E+00 TO 5.000E+00") != std::string::npos)
      listed = true;
  EXPECT_TRUE(listed) << "message 100104 names the curve and its ranges:\n" << all;
  SCRMENUHOOK = nullptr;
}

TEST(KernelEntry, CurveEditorRefusesMoreThanItsRoom) {
  std::vector<float> x(600, 1.0f), y(600, 2.0f);
  int count = 600, accepted = -1;
  const auto name = field("BIG", 10);
  const int ten = 10, id = -1;
  KENTRYMSG = 0;
  edit_curve_f(count, x.data(), y.data(), id, name.data(), ten, name.data(), ten, name.data(), ten,
               name.data(), ten, accepted);
  EXPECT_EQ(KENTRYMSG, 109174);
  EXPECT_EQ(accepted, 0);
  EXPECT_EQ(count, 600);
  EXPECT_EQ(xy_graph_current(), nullptr);
}

TEST(KernelEntry, OpenDbFileRefusesWhatItCannotRead) {
  const auto missing = field(kvtest::work_dir() + "/none.kv", 100);
  const int len = 100;
  EXPECT_EQ(open_db_file_f(missing.data(), len), -1);
  const std::string junk = kvtest::work_dir() + "/junk.kv";
  kvtest::write_file(junk, "this is no database");
  const auto j = field(junk, 100);
  EXPECT_EQ(open_db_file_f(j.data(), len), -1);
}

}  // namespace
