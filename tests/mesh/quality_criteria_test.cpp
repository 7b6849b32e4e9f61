// The paving driver's quality criteria: the defaults of each sizing mode
// and the limits derived from them.
#include <gtest/gtest.h>

#include "mesh/pave_driver_records.h"
#include "mesh/quality_criteria.h"

TEST(QualityCriteria, SmallAngleLimitOfEachMode) {
  struct Case {
    int adaptive;
    float tri_min;  // < 0: the default
    float angle, cosine;
  } cases[] = {{0, -1, 5, 0.9961947f}, {1, -1, 2, 0.9993908f}, {0, 6, 3, 0.9986295f}};
  smin = 1, sizemax = 10;
  for (const Case& c : cases) {
    ADAPTSIZE = c.adaptive;
    fill_quality_criteria();
    if (c.tri_min >= 0) QCRIT[2] = c.tri_min;
    derive_quality_limits();
    EXPECT_FLOAT_EQ(QCRIT[9], c.angle);
    EXPECT_NEAR(QLIMIT[9], c.cosine, 1e-7f);
    EXPECT_FLOAT_EQ(QLIMIT[1], c.adaptive ? 15 : 5);
    EXPECT_NEAR(QLIMIT[4], 0.8660254f, 1e-6f) << "cos 30";
    EXPECT_FLOAT_EQ(QLIMIT[6], c.adaptive ? 0.5f : 1.0f);
    EXPECT_FLOAT_EQ(QLIMIT[7], c.adaptive ? 13.0f : 10.0f);
  }
  ADAPTSIZE = 0;
  fill_quality_criteria();
  EXPECT_FLOAT_EQ(QCRIT[9], 5) << "the next turn starts from the defaults";
}
