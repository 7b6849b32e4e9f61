// Stand-ins of routines that are not built yet: each says "... IS NOT
// AVAILABLE YET" in the message window and answers the value of nothing
// done or cancelled.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/command_standins.h"
#include "app/messages.h"
#include "app/resources.h"
#include "call_logs.h"
#include "edit/standins_model_edit.h"
#include "geometry/standins_frame.h"
#include "graphics/standins_display.h"
#include "model/part_ops.h"
#include "model/screen_polygons.h"

namespace {

std::vector<std::string> queued() {
  std::vector<std::string> out;
  for (MsgQueueItem* q = MSGQUEUE; q; q = q->next) out.emplace_back(q->text);
  return out;
}

TEST(Standins, EachSaysSoAndAnswersNothingDone) {
  open_msg_catalogue();
  struct Case {
    const char* name;
    std::function<int()> call;  // the value the stand-in answered
    int nothing;                // the value of nothing done or cancelled
  };
  const Case cases[] = {
      {"MAKELINE",
       [] {
         int added = 1;
         MAKELINE(added);
         return added;
       },
       0},
      {"count_drawbeads",
       [] {
         int count = 5;
         count_drawbeads(count);
         return count;
       },
       0},
      {"QSDELPART",
       [] {
         const int part = 1;
         QSDELPART(part);
         return 0;
       },
       0},
  };
  for (const Case& c : cases) {
    clear_standin_command_log();
    const size_t lines = queued().size();
    EXPECT_EQ(c.call(), c.nothing) << c.name;
    const auto texts = queued();
    ASSERT_GT(texts.size(), lines) << c.name;
    EXPECT_EQ(texts.back(), std::string(c.name) + " IS NOT AVAILABLE YET");
    EXPECT_EQ(standin_command_log(), std::vector<std::string>{c.name});
  }
}

TEST(Standins, ARoutineOfEveryRedrawSaysSoOnceARun) {
  open_msg_catalogue();
  clear_standin_command_log();
  const size_t lines = queued().size();
  const int s = 1;
  for (int k = 0; k < 3; ++k) DRAWSURFNORMAL(s);
  const auto texts = queued();
  ASSERT_EQ(texts.size(), lines + 1);
  EXPECT_EQ(texts.back(), "DRAWSURFNORMAL IS NOT AVAILABLE YET");
  EXPECT_EQ(standin_command_log().size(), 3u) << "every call is traced";
}

}  // namespace
