#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "graphics/graphics.h"
#include "model/file_manager.h"
#include "model/kernel_text.h"
#include "model/store.h"

namespace {

TEST(ViewCommands, WordLength) {
  const struct {
    const char* text;
    int n, length;
  } cases[] = {{"AB CD", 5, 2}, {"ABCDE", 5, 5}, {"  XY", 4, 0}, {"AB\0  ", 5, 2},
               {" A\0", 3, 2},  {"ABC", 0, 0},   {"ABC", -2, -2}};
  for (const auto& c : cases) {
    int result = 99;
    WORDLEN(c.text, c.n, result);
    EXPECT_EQ(result, c.length) << c.text << "/" << c.n;
  }
  char text[6] = "ABCDE";
  BLANKSTR(text, 3);
  EXPECT_STREQ(text, "   DE");
  const int none = 0;
  BLANKSTR(text, none);
  EXPECT_STREQ(text, "   DE");
}

TEST(ViewCommands, TitlesAndNumbersOutsideTheRange) {
  SCRTITLEDEPTH = 2;
  const struct {
    int command;
    const char* title;
  } cases[] = {{0, "  33 PArt@"}, {4, "  37 SEtup@"}, {5, "  38 UTil@"}};
  for (const auto& c : cases) {
    VIEWCMD(c.command);
    EXPECT_EQ(std::string(SCRTITLES[3], 30), std::string(c.title) + std::string(30 - std::strlen(c.title), ' '));
  }
  char before[sizeof SCRTITLES];
  std::memcpy(before, SCRTITLES, sizeof before);
  const int saved_fill = DISPOPT[4], saved_shade = SHADEWORDS[0];
  for (int command : {20, -1, 21, 1000}) VIEWCMD(command);
  EXPECT_EQ(std::memcmp(before, SCRTITLES, sizeof before), 0);
  EXPECT_EQ(DISPOPT[4], saved_fill);
  EXPECT_EQ(SHADEWORDS[0], saved_shade);
}

TEST(ViewCommands, ShadeToggleTwiceRestoresTheFillMode) {
  const struct {
    int fill, after;
  } cases[] = {{1, 1}, {-1, -1}, {0, -1}, {3, -1}};
  for (const auto& c : cases) {
    DISPOPT[4] = c.fill;
    SHADEWORDS[0] = -1;
    VIEWCMD(19);
    EXPECT_EQ(SHADEWORDS[0], 1);
    EXPECT_EQ(DISPOPT[4], 1) << "polygons are filled while shaded";
    VIEWCMD(19);
    EXPECT_EQ(SHADEWORDS[0], -1);
    EXPECT_EQ(DISPOPT[4], c.after) << c.fill;
  }
}

}  // namespace
