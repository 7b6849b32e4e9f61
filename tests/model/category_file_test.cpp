// The category file of a CAD import: read by key lines, written back in
// its fixed order, refused when it is not one or counts more entries than
// it holds.
#include <gtest/gtest.h>

#include <string>

#include "kvtest.h"
#include "model/category_file.h"

namespace {

std::string path_of(const char* name) { return kvtest::work_dir() + "/" + name; }

CategoryInfo read_text(const std::string& text, int& result) {
  const std::string path = path_of("part.cfg");
  kvtest::write_file(path, text);
  CategoryInfo info;
  std::snprintf(info.path, sizeof info.path, "%s", path.c_str());
  result = read_category_file(info);
  return info;
}

TEST(CategoryFile, ReadsKeysInAnyOrderAndWritesThemBackInItsOwn) {
  const std::string name70(70, 'n'), text70(70, 't');
  int result = 0;
  CategoryInfo info = read_text(
      "<CATEGORY INFORMATION OF PART>\r\n"
      "SELECT ALL LAYERS= 0\r\n"
      "NUMBER OF CATEGORIES=   3\r\n"
      "a line the translator adds\r\n"
      "TIP JACK CONVERT= 0\r\n"
      "CATEGORIES:\r\n"
      "LAYER 1\r\n1 first layer\r\n" +
          name70 + "\r\n0 " + text70 + "\r\nLAYER 3\r\n1\r\n",
      result);
  ASSERT_EQ(result, 1);
  EXPECT_EQ(info.count, 3);
  EXPECT_EQ(info.include_invisible, 1) << "a missing option line reads as 1";
  EXPECT_EQ(info.tip_jack, 0);
  EXPECT_EQ(info.offset_direction, 1);
  EXPECT_EQ(info.select_all, 0);
  ASSERT_TRUE(info.entries);
  EXPECT_STREQ(info.entries[0].name, "LAYER 1");
  EXPECT_EQ(info.entries[0].state, '1');
  EXPECT_STREQ(info.entries[0].text, "first layer");
  EXPECT_EQ(std::string(info.entries[1].name), name70.substr(0, 64));
  EXPECT_EQ(std::string(info.entries[1].text), text70.substr(0, 64));
  EXPECT_STREQ(info.entries[2].text, "");

  ASSERT_EQ(write_category_file(info), 1);
  EXPECT_EQ(kvtest::read_file(info.path),
            "<CATEGORY INFORMATION OF PART>\n"
            "NUMBER OF CATEGORIES= 3\n"
            "INCLUDE INVISIBLE LAYERS= 1\n"
            "TIP JACK CONVERT= 0\n"
            "OFFSET DIRECTION CONVERT= 1\n"
            "SELECT ALL LAYERS= 0\n"
            "CATEGORIES:\n"
            "LAYER 1\n1 first layer\n" +
                name70.substr(0, 64) + "\n0 " + text70.substr(0, 64) + "\nLAYER 3\n1 \n");
  free_category_info(info);
}

TEST(CategoryFile, WhatIsNoCategoryFileIsRefused) {
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"another first line", "CATEGORY INFORMATION\nNUMBER OF CATEGORIES= 0\n"},
      {"header with a blank", "<CATEGORY INFORMATION OF PART> \n"},
      {"more categories than lines", "<CATEGORY INFORMATION OF PART>\nNUMBER OF CATEGORIES= 3\nCATEGORIES:\nA\n1 a\nB\n1 b\n"},
      {"a count beyond all memory", "<CATEGORY INFORMATION OF PART>\nNUMBER OF CATEGORIES= 2000000000\nCATEGORIES:\nA\n1 a\n"},
      {"a negative count", "<CATEGORY INFORMATION OF PART>\nNUMBER OF CATEGORIES= -4\nCATEGORIES:\nA\n1 a\n"},
  };
  for (const Case& c : cases) {
    int result = -1;
    CategoryInfo info = read_text(c.text, result);
    EXPECT_EQ(result, 0) << c.what;
    EXPECT_EQ(info.entries, nullptr) << c.what;
    free_category_info(info);
  }
  CategoryInfo missing;
  std::snprintf(missing.path, sizeof missing.path, "%s", path_of("none.cfg").c_str());
  EXPECT_EQ(read_category_file(missing), 0);
}

TEST(CategoryFile, HeaderAloneGivesTheDefaults) {
  int result = 0;
  CategoryInfo info = read_text("<CATEGORY INFORMATION OF PART>", result);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(info.count, 0);
  EXPECT_EQ(info.include_invisible + info.tip_jack + info.offset_direction + info.select_all, 4);
  CategoryInfo nowhere = info;
  std::snprintf(nowhere.path, sizeof nowhere.path, "%s", path_of("no/such/folder.cfg").c_str());
  EXPECT_EQ(write_category_file(nowhere), 0);
}

}  // namespace
