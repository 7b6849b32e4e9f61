// Boxes under the test switch: they write to standard error and return.
#include <gtest/gtest.h>

#include <string>

#include "app/boxes.h"

TEST(Boxes, FatalAndNoticeBoxesPrintUnderTest) {
  testing::internal::CaptureStderr();
  fatal_box("Create Dialog", "Can't open file:/x/kestrova.cdf");
  msg_box("Error:\n Can't create the tmp files.");
  msg_box(nullptr);
  msg_box(std::string(1025, 'x').c_str());
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err,
            "KESTROVA: Create Dialog:\nCan't open file:/x/kestrova.cdf\n"
            "KESTROVA Message: Error:\n Can't create the tmp files.\n");
}

TEST(Boxes, FatalTextIsCutAt1023Characters) {
  testing::internal::CaptureStderr();
  fatal_box("t", std::string(3000, 'y').c_str());
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err.size(), 1024u);  // 1023 characters and the line break
}
