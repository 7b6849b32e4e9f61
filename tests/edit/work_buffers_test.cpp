// The two work buffers (nesting, pointers, failures) and the grow hooks.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

#include "edit/edit_kernel_hooks.h"
#include "edit/node_compaction.h"
#include "edit_fixture.h"
#include "model/compaction.h"

namespace {

using namespace edit_test;

class WorkBuffers : public EditTest {};

TEST_F(WorkBuffers, PointersAreSetWhileAllocatedAndClearedAfter) {
  int st = 0;
  ALLOCWORK4M(st);
  ASSERT_EQ(st, 1);
  ASSERT_NE(WORK4M, nullptr);
  for (int q = 0; q < 4; ++q) EXPECT_EQ(WORK4MQ[q], WORK4M + q * 1000000);
  ALLOCWORK6M(st);
  ASSERT_EQ(st, 1);
  EXPECT_EQ(WORK6MH[0], WORK6M);
  EXPECT_EQ(WORK6MH[1], WORK6M + 3000000);
  FREEWORK4M();
  FREEWORK6M();
  EXPECT_EQ(WORK4M, nullptr);
  EXPECT_EQ(WORK6M, nullptr);
  for (int* q : WORK4MQ) EXPECT_EQ(q, nullptr);
  for (int* h : WORK6MH) EXPECT_EQ(h, nullptr);
  FREEWORK4M();  // not allocated: only the pointers, already clear
  EXPECT_EQ(WORK4MQ[3], nullptr);
}

TEST_F(WorkBuffers, AnInnerFreeKeepsTheBlockAnOuterCallerHolds) {
  ALLOCWORK();
  int* outer4 = WORK4M;
  int* outer6 = WORK6M;
  WORK4MQ[3][999999] = 4242;
  WORK6MH[1][2999999] = 6161;

  // A kernel inside the outer command allocates and frees both again.
  ALLOCWORK();
  EXPECT_EQ(WORK4M, outer4);
  EXPECT_EQ(WORK6M, outer6);
  EXPECT_EQ(WORK4MQ[3][999999], 4242);
  FREEWORK();
  EXPECT_EQ(WORK4M, outer4);
  EXPECT_EQ(WORK6MH[1], outer6 + 3000000);
  EXPECT_EQ(WORK6MH[1][2999999], 6161);

  // So does the unreferenced-node deletion that meshers call.
  add_test_node(1, 0, 0, 0);
  DELUNREFNODE();
  EXPECT_EQ(WORK4M, outer4);
  EXPECT_EQ(WORK4MQ[3][999999], 4242);
  EXPECT_EQ(WORK6MH[1][2999999], 6161);

  FREEWORK();
  EXPECT_EQ(WORK4M, nullptr);
  EXPECT_EQ(WORK6M, nullptr);
  EXPECT_EQ(work4m_holders(), 0);
}

TEST_F(WorkBuffers, AFailedAllocationIsReportedAndLeavesThePointers) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reserves more address space than the limit allows";
#else
  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_AS, &limit), 0);
  // Room for the small allocations of the message, not for the 24,000,000
  // bytes of WORK6M.
  long pages = 0;
  FILE* statm = std::fopen("/proc/self/statm", "r");
  ASSERT_NE(statm, nullptr);
  ASSERT_EQ(std::fscanf(statm, "%ld", &pages), 1);
  std::fclose(statm);
  rlimit small = limit;
  small.rlim_cur = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + (16u << 20);
  ASSERT_EQ(setrlimit(RLIMIT_AS, &small), 0);
  int st = 0;
  ALLOCWORK6M(st);
  setrlimit(RLIMIT_AS, &limit);
  EXPECT_EQ(st, -2);
  EXPECT_EQ(WORK6M, nullptr);
  EXPECT_EQ(WORK6MH[0], nullptr);
  ASSERT_FALSE(kernel_msg_log().empty());
  EXPECT_EQ(kernel_msg_log().back().number, 129001);
  EXPECT_EQ(kernel_msg_log().back().argument, "ALLOCWORK6M");
  FREEWORK6M();  // the caller's matching free does no harm
  EXPECT_EQ(work6m_holders(), 0);
#endif
}

TEST_F(WorkBuffers, EveryGrowHookRefuses) {
  using Hook = void (*)(const int&, int&);
  for (Hook h : {EXTLINEPT, EXTTRIMPT, EXTLINE, EXTTRIMLOOP, EXTSURF, EXTSURFINT, EXTSURFREAL,
                 EXTSURFCP, EXTNODE, EXTELEM}) {
    for (int extra : {0, 1, 500000}) {
      int st = 1;
      h(extra, st);
      EXPECT_EQ(st, -1);
    }
  }
  EXPECT_EQ(NODECAP, 1000000);
  EXPECT_EQ(EXTALL(), -1);
}

}  // namespace
