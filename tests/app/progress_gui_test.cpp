// The shared progress window under Xvfb: place, texts, the fill, and the
// Abort button that raises IABORT while a long loop runs.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>

#include <string>

#include "app/progress.h"
#include "support/kvtest.h"

namespace {

ProgressView view() {
  ProgressView v{};
  EXPECT_TRUE(progress_view(&v));
  return v;
}

TEST(ProgressGui, FirstTextCallOpensTheWindowCentred) {
  IABORT = 0;
  ASSERT_EQ(PROGRESSDLG, nullptr);
  set_progress_text("Meshing part 3");
  ASSERT_NE(PROGRESSDLG, nullptr);
  kvtest::settle();
  ProgressView v = view();
  EXPECT_EQ(Fl::w(), 1280);
  EXPECT_EQ(v.x, 515);
  EXPECT_EQ(v.y, 448);
  EXPECT_EQ(v.w, 300);
  EXPECT_EQ(v.h, 128);
  EXPECT_TRUE(v.shown);
  EXPECT_STREQ(v.title, "Wait ...");
  EXPECT_STREQ(v.text, "Meshing part 3");
  EXPECT_STREQ(v.percent, "0%");
  EXPECT_EQ(v.fill, 0.0);
  EXPECT_TRUE(v.abort_active);

  set_progress_text(std::string(200, 'a').c_str());
  EXPECT_EQ(std::string(view().text), std::string(127, 'a'));
  close_progress();
  EXPECT_EQ(PROGRESSDLG, nullptr);
  close_progress();  // nothing left to close
}

TEST(ProgressGui, FractionsAreClampedAndTruncated) {
  struct Case {
    float in, back;
    const char* percent;
  };
  for (const Case& c : {Case{0.999f, 0.999f, "99%"}, Case{1.5f, 1.0f, "100%"}, Case{-0.25f, 0.0f, "0%"},
                        Case{0.5f, 0.5f, "50%"}}) {
    float f = c.in;
    set_progress_fraction(f);
    EXPECT_EQ(f, c.back) << c.in;
    EXPECT_STREQ(view().percent, c.percent) << c.in;
    EXPECT_FLOAT_EQ(float(view().fill), c.back) << c.in;
  }
  reset_progress();
  EXPECT_STREQ(view().percent, "0%");
  EXPECT_EQ(view().fill, 0.0);
  close_progress();
}

TEST(ProgressGui, AbortRaisesTheFlagAndHidesTheWindowUntilTheNextCall) {
  IABORT = 0;
  reset_progress();
  ASSERT_NE(progress_abort_button(), nullptr);
  // The click comes once the loop below shows the window.
  kvtest::when([] { return view().shown; }, [] { progress_abort_button()->do_callback(); });
  int steps = 0;
  for (; steps < 400 && IABORT != 1; ++steps) {
    float f = float(steps % 100) / 100.0f;
    set_progress_fraction(f);
    Fl::wait(0.01);
  }
  EXPECT_EQ(IABORT, 1) << "the loop saw the click";
  EXPECT_FALSE(view().shown);
  ASSERT_NE(PROGRESSDLG, nullptr) << "hidden, not deleted";
  float f = 0.3f;
  set_progress_fraction(f);
  EXPECT_TRUE(view().shown);
  close_progress();
}

TEST(ProgressGui, AnOperationThatCannotBeAbortedHasNoActiveAbort) {
  IABORT = -1;
  reset_progress();
  EXPECT_FALSE(view().abort_active);
  IABORT = 0;
  float f = 0.1f;
  set_progress_fraction(f);
  EXPECT_FALSE(view().abort_active) << "decided when the window was made";
  close_progress();
  set_progress_text("next");
  EXPECT_TRUE(view().abort_active);
  close_progress();
}

}  // namespace
