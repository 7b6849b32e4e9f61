// The by-reference motion import of the load-curve command hands on the
// quick setup's answer.
#include <gtest/gtest.h>

#include "analysis/curves/load_curve_command.h"
#include "support/call_logs.h"

TEST(MotionImport, ByReferenceEntryStoresNotDoneWhileTheImportIsMissing) {
  clear_standin_command_log();
  int result = 7;
  motion_excel_import_f(result);
  EXPECT_EQ(result, -1);
  ASSERT_EQ(standin_command_log().size(), 1u);
  EXPECT_EQ(standin_command_log().front(), "motion_excel_import");
}
