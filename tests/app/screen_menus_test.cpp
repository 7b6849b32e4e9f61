// The screen-menu file reader, the shipped file, the fatal end on a faulty
// file, and the small services beside the menus (no display needed).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/screen_menus.h"
#include "support/kvtest.h"

namespace {

std::string write_menu_file(const std::string& text) {
  const std::string path = kvtest::work_dir() + "/menus.50";
  kvtest::write_file(path, text);
  return path;
}

struct Parsed {
  int status;
  std::string error;
  ScreenMenu* list;
};

Parsed parse_text(const std::string& text) {
  char error[160] = "";
  ScreenMenu* list = nullptr;
  int status = parse_screen_menu_file(write_menu_file(text).c_str(), &list, error, sizeof error);
  return {status, error, list};
}

const ScreenMenu* find_in(const ScreenMenu* list, int number) {
  for (; list; list = list->next)
    if (list->number == number) return list;
  return nullptr;
}

std::vector<std::pair<int, std::string>> items_of(const ScreenMenu* menu) {
  std::vector<std::pair<int, std::string>> out;
  for (const ScreenMenuItem* it = menu && menu->title ? menu->title->first : nullptr; it; it = it->next)
    out.emplace_back(it->number, it->text ? it->text : "<none>");
  return out;
}

TEST(ScreenMenuFile, ReadsMenusTitlesItemsAndPatterns) {
  Parsed p = parse_text(
      "# comment\n"
      "\n"
      "   \t \n"
      "menu start 20037\n"
      "title \t PICK NODE  \n"
      "line 1   Pick Element\n"
      "line 2\tFree Node\n"
      "line 3\n"
      "line 4 Lower Menus and more\n"
      "line 5 Never Shown\n"
      "file   *.dyn\n"
      "menu end\n"
      "menu start 7\n"
      "title\n"
      "menu end\n"
      "menu start 8x\n"  // a word that begins with a number is a number
      "menu end\r\n");
  ASSERT_EQ(p.status, 0) << p.error;
  const ScreenMenu* m = find_in(p.list, 20037);
  ASSERT_NE(m, nullptr);
  ASSERT_NE(m->title, nullptr);
  EXPECT_EQ(m->title->value, 1);
  EXPECT_STREQ(m->title->text, "PICK NODE  ");
  EXPECT_EQ(items_of(m), (std::vector<std::pair<int, std::string>>{
                             {1, "Pick Element"}, {2, "Free Node"}, {3, "<none>"}, {4, "<none>"},
                             {5, "Never Shown"}, {0, "*.dyn"}}));
  const ScreenMenu* seven = find_in(p.list, 7);
  ASSERT_NE(seven, nullptr);
  ASSERT_NE(seven->title, nullptr);
  EXPECT_EQ(seven->title->text, nullptr);
  EXPECT_NE(find_in(p.list, 8), nullptr);

  // File order, then the closing menu with 34 empty items of its number.
  std::vector<int> order;
  for (const ScreenMenu* q = p.list; q; q = q->next) order.push_back(q->number);
  EXPECT_EQ(order, (std::vector<int>{20037, 7, 8, SCRMENU_CLOSING}));
  const ScreenMenu* closing = find_in(p.list, SCRMENU_CLOSING);
  EXPECT_EQ(closing->title->value, SCRMENU_CLOSING);
  auto items = items_of(closing);
  EXPECT_EQ(items.size(), 34u);
  EXPECT_EQ(items.front(), (std::pair<int, std::string>{SCRMENU_CLOSING, "<none>"}));
  free_screen_menu_list(p.list);
}

TEST(ScreenMenuFile, EveryFaultNamesItsLine) {
  const std::string ok = "menu start 1\ntitle T\n";
  struct Case {
    std::string text;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"# c\nmenu\n", "no keyword following menu keyword in line 2"},
      {"menu start\n", "no number following menu keyword in line 1"},
      {"menu start x12\n", "bad number following menu keyword in line 1"},
      {"menu begin 3\n", "bad keyword following menu keyword in line 1"},
      {"\ntitle T\n", "title: no menu active in line 2"},
      {ok + "title U\n", "title: already have title in line 3"},
      {"line 1 A\n", "line: no menu active in line 1"},
      {"menu start 1\nline 1 A\n", "line: no title in line 2"},
      {ok + "line\n", "no number following line keyword in line 3"},
      {ok + "line one A\n", "bad number following line keyword in line 3"},
      {ok + "menu end\nfile *.k\n", "file: no menu active in line 4"},
      {"menu start 1\nfile *.k\n", "file: no title in line 2"},
      {ok + "file  \t\n", "file: no pattern in line 3"},
      {ok + "Line 1 A\n", "no such keyword in line 3"},  // keywords are case-sensitive
      {ok + "  # not a comment\n", "no such keyword in line 3"},
  };
  for (const Case& c : cases) {
    Parsed p = parse_text(c.text);
    EXPECT_GT(p.status, 0) << c.text;
    EXPECT_EQ(p.error, c.message) << c.text;
    EXPECT_EQ(p.list, nullptr) << "no partial list";
  }
  char error[160];
  ScreenMenu* list = nullptr;
  EXPECT_EQ(parse_screen_menu_file((kvtest::work_dir() + "/absent.50").c_str(), &list, error, sizeof error), -1);
}

TEST(ScreenMenuFile, OverlongLinesAreCutAtTheirLimit) {
  Parsed p = parse_text("menu start 1\ntitle T\nline 1 " + std::string(400, 'x') + "\nline 2 B\n");
  ASSERT_EQ(p.status, 0) << p.error;
  auto items = items_of(find_in(p.list, 1));
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].second.size(), size_t(SCRMENU_LINE_MAX - 7));
  EXPECT_EQ(items[1].second, "B") << "the rest of a long line is not read as a line";
  free_screen_menu_list(p.list);
}

// The menus that the frame and the model layer ask for by number.
TEST(ScreenMenuFile, TheShippedFileParsesAndHoldsTheMenusInUse) {
  for (const std::string& path : {kvtest::install_dir() + "/English/kestrova_menu.50",
                                  kvtest::source_dir() + "/resources/English/kestrova_menu.50"}) {
    char error[160] = "";
    ScreenMenu* list = nullptr;
    ASSERT_EQ(parse_screen_menu_file(path.c_str(), &list, error, sizeof error), 0) << path << ": " << error;
    for (int n : {39, 40036, 20037, 1000955, 80006, 40010, 40011, 40012, 40013, 40014, 40009, 20043, 1000940})
      EXPECT_NE(find_in(list, n), nullptr) << n;
    EXPECT_STREQ(find_in(list, 39)->title->text, "SELECT");
    EXPECT_EQ(items_of(find_in(list, 20037)).size(), 2u) << "answers 1 and 2";
    EXPECT_EQ(items_of(find_in(list, 1000955)).size(), 7u) << "answers 1 to 7";
    // Menu numbers are unique.
    std::vector<int> seen;
    for (const ScreenMenu* m = list; m; m = m->next) {
      EXPECT_EQ(std::count(seen.begin(), seen.end(), m->number), 0) << m->number;
      seen.push_back(m->number);
    }
    free_screen_menu_list(list);
  }
}

TEST(ScreenMenuFile, ReadAtStartUpFromTheLanguageFolder) {
  ASSERT_EQ(read_screen_menus(), 1);
  ASSERT_NE(find_screen_menu(40036), nullptr);
  EXPECT_EQ(find_screen_menu(123), nullptr);
  free_screen_menus();
  EXPECT_EQ(SCRMENUS, nullptr);
}

using ScreenMenuFileDeathTest = testing::Test;

TEST_F(ScreenMenuFileDeathTest, AFaultyFileEndsTheProgramWithStatus4) {
  const std::string dir = kvtest::private_install_copy();
  kvtest::write_file(dir + "/English/kestrova_menu.50", "menu start 1\ntitle A\ntitle B\n");
  EXPECT_EXIT(read_screen_menus(), testing::ExitedWithCode(4),
              "kestrova_menu.50:\ntitle: already have title in line 3");
}

TEST_F(ScreenMenuFileDeathTest, AMissingFileEndsTheProgramWithStatus4) {
  const std::string dir = kvtest::private_install_copy();
  std::remove((dir + "/English/kestrova_menu.50").c_str());
  EXPECT_EXIT(read_screen_menus(), testing::ExitedWithCode(4), "ini::\nmenu file kestrova_menu.50 not found");
}

// ---------------------------------------------------------------------------

TEST(ScreenMenuShow, UnknownMenuLeavesTheAnswerAndSaysSo) {
  free_screen_menus();
  int answer = 5;
  testing::internal::CaptureStdout();
  draw_menu(4711, answer);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Kestrova: draw_menu: menu 4711 not in list\n");
  EXPECT_EQ(answer, 5);
}

TEST(ScreenMenuShow, ADriverHookAnswersWithoutAWindow) {
  SCRMENUHOOK = [](int number, int& answer) {
    answer = number == 20037 ? 2 : -3;
    return 1;
  };
  int answer = 1;
  draw_menu_f(20037, answer);
  EXPECT_EQ(answer, 2);
  draw_menu_ex(39, answer, 1, 1, 1);
  EXPECT_EQ(answer, -3);
  SCRMENUHOOK = nullptr;
}

TEST(ScreenMenuServices, BusyFlagAndOldEntryPoints) {
  set_busy_flag(1);
  EXPECT_EQ(get_busy_flag(), 1);
  EXPECT_EQ(BUSYFLAG, 1);
  set_busy_flag(0);

  testing::internal::CaptureStdout();
  EXPECT_EQ(eventLoop(), 0);
  xbworkplane();
  choicespecialmenu();
  int code = 7, length = 3;
  char text[61];
  float x = 1, y = 1;
  get_menu_pick_xy(code, text, length, x, y);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            " #### eventLoop\n46 xbworkplane\n"
            "####choicespecialmenu() is NULL! \n #### eventLoop\n");
  EXPECT_EQ(code, 0);
  EXPECT_EQ(length, 0);
  EXPECT_EQ(x, 0.0f);
  EXPECT_EQ(y, 0.0f);

  code = 150;
  get_menu_pick(code, text, length);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(length, 0);
  EXPECT_EQ(std::string(text, 60), std::string(60, ' '));
}

TEST(ScreenMenuServices, ColourConversions) {
  struct Case {
    float h, s, v, r, g, b;
  };
  const Case cases[] = {
      {0.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f},         {1.0f / 3, 1.0f, 1.0f, 0.0f, 1.0f, 0.0f},
      {2.0f / 3, 1.0f, 0.5f, 0.0f, 0.0f, 0.5f},     {0.5f, 0.5f, 1.0f, 0.5f, 1.0f, 1.0f},
      {5.5f / 6, 1.0f, 1.0f, 1.0f, 0.0f, 0.5f},     {0.0f, 0.0f, 0.25f, 0.25f, 0.25f, 0.25f},
  };
  for (const Case& c : cases) {
    float r = -1, g = -1, b = -1;
    hsv_to_rgb(c.h, c.s, c.v, r, g, b);
    EXPECT_NEAR(r, c.r, 1e-5) << c.h;
    EXPECT_NEAR(g, c.g, 1e-5) << c.h;
    EXPECT_NEAR(b, c.b, 1e-5) << c.h;
    float h = -1, s = -1, v = -1;
    rgb_to_hsv(c.r, c.g, c.b, h, s, v);
    EXPECT_NEAR(h, c.h, 1e-5) << c.h;
    EXPECT_NEAR(s, c.s, 1e-5) << c.h;
    EXPECT_NEAR(v, c.v, 1e-5) << c.h;
  }
  // Sector 6 (h = 1) reads as sector 0; outside 0..6 nothing is written.
  float r = -1, g = -1, b = -1;
  hsv_to_rgb(1.0f, 1.0f, 1.0f, r, g, b);
  EXPECT_EQ(r, 1.0f);
  EXPECT_EQ(g, 0.0f);
  r = g = b = -1;
  hsv_to_rgb(1.5f, 1.0f, 1.0f, r, g, b);
  hsv_to_rgb(-0.2f, 1.0f, 1.0f, r, g, b);
  EXPECT_EQ(r, -1.0f);
  float h = -1, s = -1, v = -1;
  rgb_to_hsv(0.0f, 0.0f, 0.0f, h, s, v);
  EXPECT_EQ(h, 0.0f);
  EXPECT_EQ(s, 0.0f);
  EXPECT_EQ(v, 0.0f);
}

}  // namespace
