#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "app/text_readers.h"
#include "support/kvtest.h"

namespace {

FILE* file_with(const std::string& text) {
  std::string path = kvtest::work_dir() + "/lines.txt";
  kvtest::write_file(path, text);
  return std::fopen(path.c_str(), "r");
}

}  // namespace

TEST(ReadTextLine, LinesNewlinesAndEndOfFile) {
  FILE* f = file_with("first\n\nlast without newline");
  ASSERT_TRUE(f);
  char buf[TEXT_LINE_MAX + 1];
  EXPECT_EQ(read_text_line(f, buf), 0);
  EXPECT_STREQ(buf, "first");
  EXPECT_EQ(read_text_line(f, buf), 0);
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(read_text_line(f, buf), 0);
  EXPECT_STREQ(buf, "last without newline");
  EXPECT_EQ(read_text_line(f, buf), -1);
  EXPECT_STREQ(buf, "");
  std::fclose(f);

  std::strcpy(buf, "old");
  EXPECT_EQ(read_text_line(nullptr, buf), 0);
  EXPECT_STREQ(buf, "");
}

TEST(ReadTextLine, LongLinesAtTheLimit) {
  std::string l1023(1023, 'a'), l1024(1024, 'b'), l1030(1030, 'c');
  FILE* f = file_with(l1023 + "\n" + l1024 + "\n" + l1030 + "\nnext\n");
  ASSERT_TRUE(f);
  char buf[TEXT_LINE_MAX + 1];
  EXPECT_EQ(read_text_line(f, buf), 0);
  EXPECT_EQ(std::string(buf), l1023);
  // Exactly 1024 characters: stored whole, reported as cut; the newline is consumed.
  EXPECT_EQ(read_text_line(f, buf), -1);
  EXPECT_EQ(std::string(buf), l1024);
  // Longer: 1024 kept, one dropped, the rest stays unread.
  EXPECT_EQ(read_text_line(f, buf), -1);
  EXPECT_EQ(std::string(buf), std::string(1024, 'c'));
  EXPECT_EQ(read_text_line(f, buf), 0);
  EXPECT_EQ(std::string(buf), std::string(5, 'c'));
  EXPECT_EQ(read_text_line(f, buf), 0);
  EXPECT_STREQ(buf, "next");
  std::fclose(f);
}

TEST(ReadTextLine, SmallBufferIsNeverOverrun) {
  FILE* f = file_with("0123456789\nab\n");
  ASSERT_TRUE(f);
  char buf[8 + 4];
  std::memset(buf, 'Z', sizeof buf);
  EXPECT_EQ(read_text_line(f, buf, 8), -1);
  EXPECT_STREQ(buf, "0123456");
  for (int i = 8; i < 12; ++i) EXPECT_EQ(buf[i], 'Z');
  std::fclose(f);
}

TEST(CsvFields, QuoteAwareReaders) {
  struct Case {
    const char* line;
    int n;
    int str_result;
    const char* str;
    int number;
  } cases[] = {
      {"12,\"a,b\",7", 1, 1, "12", 12},
      {"12,\"a,b\",7", 2, 1, "a,b", 0},
      {"12,\"a,b\",7", 3, 1, "7", 7},
      {"12,\"a,b\",7", 4, -1, "", 0},
      {"1,\"x y\"", 2, 1, "\"x y\"", 0},  // last field: copied with its quotes
      {"a,   42,b", 2, 1, "   42", 42},  // leading blanks before a number
      {"a,12abc", 2, 1, "12abc", 12},
      {"a,-5,b", 2, 1, "-5", -5},
      {"a,,b", 2, 1, "", 0},
      {"a,b\nc,d", 2, 1, "b", 0},  // cut at the first newline
      {"x", 0, -1, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.line) + " field " + std::to_string(c.n));
    char out[64];
    std::strcpy(out, "junk");
    EXPECT_EQ(get_csv_str(c.line, c.n, out), c.str_result);
    EXPECT_STREQ(out, c.str);
    EXPECT_EQ(get_csv_int(c.line, c.n), c.number);
  }
}

TEST(CsvFields, UnquotedReaderCountsEveryComma) {
  EXPECT_EQ(get_csv_int_unquoted("255,255", 1), 255);
  EXPECT_EQ(get_csv_int_unquoted("255,255", 2), 255);
  EXPECT_EQ(get_csv_int_unquoted("255,255", 3), 0);
  EXPECT_EQ(get_csv_int_unquoted("\"1,2\",3", 2), 2);
  EXPECT_EQ(get_csv_int_unquoted(" 24, 64 ,128", 3), 128);
}

TEST(CsvFields, OutputIsBoundedByItsSize) {
  char out[8 + 4];
  std::memset(out, 'Z', sizeof out);
  EXPECT_EQ(get_csv_str("1,abcdefghijklmnop,3", 2, out, 8), 1);
  EXPECT_STREQ(out, "abcdefg");
  for (int i = 8; i < 12; ++i) EXPECT_EQ(out[i], 'Z');

  std::memset(out, 'Z', sizeof out);
  EXPECT_EQ(get_csv_str("\"abcdefghijkl\",2", 1, out, 8), 1);
  EXPECT_STREQ(out, "abcdefg");
  EXPECT_EQ(out[8], 'Z');

  // Lines longer than the private copy are read up to it.
  std::string longline(2000, '1');
  EXPECT_EQ(get_csv_str(longline.c_str(), 1, out, 4), 1);
  EXPECT_STREQ(out, "111");
}
