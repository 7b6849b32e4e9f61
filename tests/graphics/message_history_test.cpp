// The message history file without a display: every line is written as
// 100 characters and ends the file; a browser that cannot reopen the file
// says so once, makes it anew and returns.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/messages.h"
#include "app/resources.h"
#include "graphics/message_history.h"
#include "model/kernel_units.h"
#include "model/model_files.h"
#include "support/kvtest.h"

namespace {

int queued_count(const std::string& text) {
  int n = 0;
  for (MsgQueueItem* q = MSGQUEUE; q; q = q->next) n += std::string(q->text).find(text) != std::string::npos;
  return n;
}

void name_history_file(const std::string& path) {
  std::memset(MSGFILENAME, ' ', sizeof MSGFILENAME);
  std::memcpy(MSGFILENAME, path.data(), path.size());
  MSGFILENAME[sizeof MSGFILENAME - 1] = 0;
}

TEST(MessageHistory, LinesAreOneHundredCharactersAndEndTheFile) {
  set_unit_numbers();
  const std::string path = kvtest::work_dir() + "/h.msg";
  ASSERT_EQ(unit_open(LUNMSG, path.c_str(), UNIT_FORMATTED), 0);
  const std::string long_text(130, 'L');
  WRITEHISTORY("FIRST", nullptr, 5);
  WRITEHISTORY("IGNORED", nullptr, 0);
  WRITEHISTORY(long_text.c_str(), nullptr, 130);
  const std::string blank(100, ' ');
  EXPECT_EQ(kvtest::read_file(path),
            "FIRST" + blank.substr(5) + "\n" + blank + "\n" + std::string(100, 'L') + "\n");
  // Written again from the start, as a freshly opened history is: the file
  // ends after the new line.
  unit_rewind(LUNMSG);
  WRITEHISTORY("AGAIN", nullptr, 5);
  EXPECT_EQ(kvtest::read_file(path), "AGAIN" + blank.substr(5) + "\n");
  unit_close(LUNMSG, false);
}

TEST(MessageHistory, AFailedReopenIsReportedOnceAndTheBrowserReturns) {
  open_msg_catalogue();
  set_unit_numbers();
  unit_close(LUNMSG, false);
  name_history_file(kvtest::work_dir() + "/missing-folder/h.msg");
  char text[1024];
  get_msg_text(102721, text);
  const std::string head = std::string(text).substr(0, std::string(text).find('%'));
  BROWSEHISTORY();
  EXPECT_EQ(queued_count(head.substr(0, 20)), 1) << "no endless retries";
  EXPECT_FALSE(unit_is_open(LUNMSG));

  // A history file that went away is made anew, and the browser returns.
  const std::string path = kvtest::work_dir() + "/gone.msg";
  ASSERT_EQ(unit_open(LUNMSG, path.c_str(), UNIT_FORMATTED), 0);
  std::remove(path.c_str());
  BROWSEHISTORY();
  EXPECT_EQ(queued_count(head.substr(0, 20)), 2);
  EXPECT_TRUE(unit_is_open(LUNMSG));
  EXPECT_TRUE(kvtest::file_exists(path));
  WRITEHISTORY("AFTER", nullptr, 5);
  EXPECT_EQ(kvtest::read_file(path).size(), 101u);
  unit_close(LUNMSG, false);
}

}  // namespace
