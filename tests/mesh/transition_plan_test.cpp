// The four-sided mesher's plan: the plans for a set of side counts, the
// grading of reduction rows, the check of a step against its side's length
// and the refusal of a plan that does not fit.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "mesh/pave_driver_records.h"
#include "mesh/regions/transition_plan.h"

namespace {

using Entries = std::vector<std::array<int, 3>>;

Entries entries(const TransitionPlan& p) {
  Entries e;
  for (int k = 1; k <= p.kount; ++k) e.push_back({p.NROUND[k][0], p.NROUND[k][1], p.NROUND[k][2]});
  return e;
}

TEST(TransitionPlan, PlansForSideCounts) {
  struct Case {
    std::array<int, 4> nseg;
    Entries plan;
    int nbig, ntotal, ncnbend, ntrirow, naside, nbtyp;
  } cases[] = {
      {{5, 3, 5, 3}, {{4, 0, 0}}, 4, 0, 0, 0, 0, 0},
      {{10, 4, 6, 4}, {{7, 1, 0}, {7, 1, 0}, {4, 0, 0}}, 1, 4, 0, 4, 0, 0},
      {{8, 5, 5, 5}, {{1, 0, 0}, {7, 1, 0}, {3, 1, 1}, {4, 0, 0}}, 1, 3, 0, 3, 1, 0},
      {{2, 6, 5, 3}, {{6, 3, 0}, {6, 3, 0}, {6, 3, 0}, {4, 0, 0}}, 2, 3, 3, 0, 0, 2},
      {{1, 6, 5, 1}, {}, 2, 5, 4, 1, 0, 0},  // no plan: the adaptive mode
      // Side bend with three reduction rows of 4, 4, 3 regraded: passes give
      // 1, 2 and leave the last; the budget of side 3 (14) then raises each.
      {{2, 4, 14, 3}, {{6, 2, 0}, {3, 3, 3}, {3, 3, 2}, {3, 3, 4}, {4, 0, 0}}, 3, 12, 1, 11, 0, 3},
      // Corner bends with plain-row groups between them.
      {{9, 6, 9, 10}, {{1, 0, 0}, {5, 4, 0}, {7, 4, 0}, {5, 4, 0}, {7, 4, 0}, {4, 0, 0}}, 4, 4, 0, 4, 1, 0},
  };
  for (const Case& c : cases) {
    TransitionPlan p;
    int st = 9;
    build_transition_plan(c.nseg.data(), p, st);
    const std::string what = std::to_string(c.nseg[0]) + "," + std::to_string(c.nseg[1]) + "," +
                             std::to_string(c.nseg[2]) + "," + std::to_string(c.nseg[3]);
    EXPECT_EQ(st, 0) << what;
    EXPECT_EQ(entries(p), c.plan) << what;
    EXPECT_EQ(p.nbig, c.nbig) << what;
    EXPECT_EQ(p.NTOTAL, c.ntotal) << what;
    EXPECT_EQ(p.NCNBEND, c.ncnbend) << what;
    EXPECT_EQ(p.NTRIROW, c.ntrirow) << what;
    EXPECT_EQ(p.NASIDE, c.naside) << what;
    EXPECT_EQ(p.NBTYP, c.nbtyp) << what;
  }
}

TEST(TransitionPlan, PlanThatWouldNotFitIsRefused) {
  const int nseg[4] = {1000, 1000, 1000, 1010};
  TransitionPlan p;
  int st = 0;
  build_transition_plan(nseg, p, st);
  EXPECT_EQ(st, 1);
  EXPECT_EQ(p.kount, 0);
}

// A region chain of 10 nodes with corners at 1, 4, 7 and 8: side 1 of
// three segments along x (each `step` long), side 3 of one.
struct Chain {
  std::vector<std::array<float, 3>> xyz;
  int nodes[11];
  int ncnpt[5] = {0, 1, 4, 7, 8};
  float sdist[5] = {0, 1, 1, 1, 1};
  explicit Chain(float step) : xyz(11) {
    for (int i = 0; i <= 10; ++i) nodes[i] = i;
    const float pts[11][2] = {{0, 0},  {0, 0}, {step, 0}, {2 * step, 0}, {3 * step, 0}, {3 * step, 1},
                              {3 * step, 2}, {3 * step, 3}, {0, 3}, {0, 2}, {0, 1}};
    for (int i = 1; i <= 10; ++i) xyz[i] = {pts[i][0], pts[i][1], 0};
  }
  void fit(TransitionPlan& p, int nround, int& replan, int& st) {
    FITPLANSTEP(reinterpret_cast<const float(*)[3]>(xyz.data()), p, nround, nodes, 10, ncnpt, 4, 1.0f, sdist, replan,
                st);
  }
};

TransitionPlan plan_of(const Entries& e) {
  TransitionPlan p;
  for (const auto& x : e) {
    ++p.kount;
    for (int i = 0; i < 3; ++i) p.NROUND[p.kount][i] = x[i];
  }
  return p;
}

TEST(TransitionPlan, StepCheckedAgainstItsSide) {
  ADAPTSIZE = 0;
  int replan = 0, st = 0;
  {  // a plain row on a short side swaps with the diamond that follows
    Chain c(0.5f);
    TransitionPlan p = plan_of({{5, 1, 0}, {7, 1, 0}, {4, 0, 0}});
    c.fit(p, 1, replan, st);
    EXPECT_EQ(replan, 1);
    EXPECT_EQ(entries(p), (Entries{{7, 1, 0}, {5, 1, 0}, {4, 0, 0}}));
  }
  {  // ... but not when a side bend follows
    Chain c(0.5f);
    TransitionPlan p = plan_of({{5, 1, 0}, {6, 2, 0}, {7, 1, 0}, {4, 0, 0}});
    c.fit(p, 1, replan, st);
    EXPECT_EQ(replan, 1);
    EXPECT_EQ(entries(p), (Entries{{5, 1, 0}, {6, 2, 0}, {7, 1, 0}, {4, 0, 0}}));
  }
  {  // a side of normal length leaves the plan alone
    Chain c(1.0f);
    TransitionPlan p = plan_of({{5, 1, 0}, {7, 1, 0}, {4, 0, 0}});
    c.fit(p, 1, replan, st);
    EXPECT_EQ(replan, 0);
    EXPECT_EQ(p.NROUND[1][0], 5);
  }
  {  // a diamond on a long side gets a plain row in front
    Chain c(1.5f);
    TransitionPlan p = plan_of({{7, 1, 0}, {4, 0, 0}});
    c.fit(p, 1, replan, st);
    EXPECT_EQ(replan, 1);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(entries(p), (Entries{{5, 1, 0}, {7, 1, 0}, {4, 0, 0}}));
    // With the mean segment length of the side as the size it fits.
    ADAPTSIZE = 1;
    c.sdist[1] = 1.5f;
    TransitionPlan q = plan_of({{7, 1, 0}, {4, 0, 0}});
    c.fit(q, 1, replan, st);
    EXPECT_EQ(replan, 0);
    ADAPTSIZE = 0;
  }
  {  // a full plan refuses the insertion
    Chain c(1.5f);
    TransitionPlan p;
    p.kount = PLAN_CAP;
    p.NROUND[1][0] = 7, p.NROUND[1][1] = 1;
    c.fit(p, 1, replan, st);
    EXPECT_EQ(st, 1);
    EXPECT_EQ(p.kount, PLAN_CAP);
  }
}

}  // namespace
