// Numbered messages: lookup, "%V" formatting, the kernel forms and the queue
// that holds texts until the message window exists (no display needed: the
// lines wait in the queue).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/messages.h"
#include "app/resources.h"
#include "resources_fixture.h"
#include "support/kvtest.h"

using kvfix::queued_texts;

namespace {

std::string v33() {
  std::string s;
  for (int i = 0; i < 33; ++i) s += "%V.";
  return s;
}

void open_fixture() {
  kvfix::install_with_messages(
      "100004\tE:Node %V not found in part %V\n"
      "100005\tno prefix, shown whole\n"
      "100006\tI:\n"
      "100007\tI:[%V][%V][%V]\n"
      "100008\tI:X%V\n"
      "100009\tI:a:b %V\n"
      "100010\tI:" + v33() + "\n");
  open_msg_catalogue();
  ASSERT_NE(MSGINDEX.file, nullptr);
}

std::string format(int number, const std::string& args, int* result = nullptr) {
  char buffer[1024];
  std::snprintf(buffer, sizeof buffer, "%s", args.c_str());
  int r = format_msg(number, buffer);
  if (result) *result = r;
  return buffer;
}

}  // namespace

TEST(MessageFormat, PlaceholderTable) {
  open_fixture();
  std::string all32;
  for (int i = 1; i <= 33; ++i) all32 += std::to_string(i) + (i < 33 ? "," : "");
  std::string used32;
  for (int i = 1; i <= 32; ++i) used32 += std::to_string(i) + ".";
  struct Case {
    int number;
    std::string args;
    std::string expected;
  };
  const Case cases[] = {
      {100004, " 12,PART1", "Node 12 not found in part PART1"},
      {100004, "12", "Node 12 not found in part "},
      {100004, "", "Node %V not found in part %V"},
      {100004, "1,2,3", "Node 1 not found in part 2"},            // surplus ignored
      {100004, "  \t7,  x", "Node \t7 not found in part x"},     // only blanks skipped
      {100007, "a,,b", "[a][][b]"},                               // empty argument
      {100007, ",", "[][][]"},
      {100005, "x", "no prefix, shown whole"},
      {100009, "z", "a:b z"},                                     // prefix up to the first ":" only
      {100010, all32, used32 + "."},                              // 32 arguments at most
      {100007, std::string(130, 'q') + ",r", "[" + std::string(127, 'q') + "][r][]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    int r = 0;
    EXPECT_EQ(format(c.number, c.args, &r), c.expected);
    EXPECT_EQ(r, static_cast<int>(c.expected.size()));
  }
  // Unknown numbers and empty texts leave the buffer as it was.
  int r = 1;
  EXPECT_EQ(format(999999, "keep", &r), "keep");
  EXPECT_EQ(r, 0);
  EXPECT_EQ(format(100006, "keep", &r), "keep");
  EXPECT_EQ(r, 0);

  char text[1024] = "junk";
  get_msg_text(100004, text);
  EXPECT_STREQ(text, "Node %V not found in part %V");
  get_msg_text(123, text);
  EXPECT_STREQ(text, "");
}

TEST(MessageFormat, PrintMsgLinesWaitForTheWindow) {
  open_fixture();
  print_msg(100004, " 12,PART1");
  print_msg(999999, "x");  // unknown: an empty line
  print_msg(100006, "");   // empty text: an empty line
  // The argument text is cut at 127 characters before it is split.
  print_msg(100007, (std::string(150, 'A') + ",B").c_str());
  show_msg("direct text");
  show_msg("");
  show_msg(nullptr);
  char buffer[1024] = "7";
  print_msg_to_buf(100004, buffer);
  EXPECT_STREQ(buffer, "Node 7 not found in part ");

  const std::vector<std::string> expected = {
      "Node 12 not found in part PART1", "", "", "[" + std::string(127, 'A') + "][][]", "direct text",
      "Node 7 not found in part "};
  EXPECT_EQ(queued_texts(), expected);
}

TEST(MessageFormat, MissingCataloguePrintsEmptyLines) {
  std::string dir = kvtest::private_install_copy();
  std::remove((dir + "/English/kestrova.cmf").c_str());
  open_msg_catalogue();
  MsgQueueItem* q = MSGQUEUE;
  while (q) {  // drop the start-up notices
    MSGQUEUE = q->next;
    delete q;
    q = MSGQUEUE;
  }
  print_msg(100238, "");
  show_msg("still shown");
  char text[] = "abc";
  print_text_f(text, 3);
  int r = 1;
  EXPECT_EQ(format(100238, "args", &r), "args");
  EXPECT_EQ(r, 0);
  EXPECT_EQ(queued_texts(), (std::vector<std::string>{"", "still shown", "abc"}));
}

TEST(MessageKernelForms, PrintTextTrimsAndSkipsSingleCharacters) {
  struct Case {
    std::string text;
    bool printed;
    std::string line;
  };
  const Case cases[] = {
      {"a        ", false, ""},
      {"ab       ", true, "ab"},
      {"         ", false, ""},
      {std::string("xy \0zz", 6), true, "xy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    size_t before = queued_texts().size();
    print_text_f(c.text.data(), static_cast<int>(c.text.size()));
    ASSERT_EQ(queued_texts().size() - before, c.printed ? 1u : 0u);
    if (c.printed) {
      EXPECT_EQ(queued_texts().back(), c.line);
    }
  }
}

TEST(MessageKernelForms, PrintMsgCopiesBackOnlyShorterTexts) {
  open_fixture();
  // "X" + the argument: as long as the kernel string, so not copied back.
  char same[3] = {'a', 'b', ' '};
  print_msg_f(100008, same, 3);
  EXPECT_EQ(std::string(same, 3), "ab ");
  // One character to spare: copied back with a zero byte.
  char room[5] = {'a', 'b', ' ', ' ', '#'};
  print_msg_f(100008, room, 4);
  EXPECT_EQ(std::string(room, 5), std::string("Xab\0#", 5));
  // Unknown message: an empty line and the text untouched.
  char unknown[4] = {'q', ' ', ' ', ' '};
  print_msg_f(424242, unknown, 4);
  EXPECT_EQ(std::string(unknown, 4), "q   ");
  EXPECT_EQ(queued_texts(), (std::vector<std::string>{"Xab", "Xab", ""}));

  char out[8];
  std::memset(out, '#', sizeof out);
  format_msg_f(100004, out, 8);
  EXPECT_STREQ(out, "Node %V");
  format_msg_f(999999, out, 8);
  EXPECT_STREQ(out, "");
}

TEST(MessageQueue, FlushEmptiesTheQueueAndShowMsgThenPrintsDirectly) {
  show_msg("first");
  show_msg(std::string(2000, 'w').c_str());
  ASSERT_EQ(queued_texts().size(), 2u);
  EXPECT_EQ(queued_texts()[1].size(), 1023u);
  flush_msg_queue();  // no browser: the lines go nowhere
  EXPECT_EQ(MSGQUEUE, nullptr);
  EXPECT_EQ(MSGWINREADY, 1);
  show_msg("later");
  print_msg(1, "");
  EXPECT_EQ(MSGQUEUE, nullptr);
}

TEST(MessageQueue, OutputSwitchSuppressesLines) {
  set_msg_output(0);
  print_msg(1, "");
  print_text_f("hello", 5);
  EXPECT_TRUE(queued_texts().empty());
  set_msg_output(1);
  print_text_f("hello", 5);
  EXPECT_EQ(queued_texts().size(), 1u);
  ring_bell();  // no display open: silent, and no display is opened
}
