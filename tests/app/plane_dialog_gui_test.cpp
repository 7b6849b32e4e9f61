// The plane dialog under Xvfb: its layout, the defaults on OK, stray
// characters in the inputs, Cancel, the local labels and a fresh start on
// every run. The buttons are pressed from timers while ask_plane waits.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Round_Button.H>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/utilities/dialog_placement.h"
#include "app/messages.h"
#include "app/plane_dialog.h"
#include "app/resources.h"
#include "support/kvtest.h"
#include "support/message_window.h"

namespace {

class PlaneDialog : public testing::Test {
 protected:
  void SetUp() override {
    open_msg_catalogue();
    kvtest::open_message_window(win_, browser_);
    init_dialog_placement();
  }
  void TearDown() override { MSGBROWS = nullptr; }

  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    for (int i = 1; i <= browser_->size(); ++i) out.push_back(browser_->text(i));
    return out;
  }
  static std::string text_of(int number) {
    char buffer[1024] = "";
    get_msg_text(number, buffer);
    return buffer;
  }

  std::unique_ptr<Fl_Double_Window> win_;
  Fl_Browser* browser_ = nullptr;
};

// Runs ask_plane while `act` works on the shown dialog.
struct PlaneRun {
  int local = 0;
  float tolerance = -7.0f;
  int plane = 9;
  float location = -7.0f;
  int status = 0;
};

void run_with(PlaneRun& r, std::function<void(PlaneDlg*)> act) {
  kvtest::when([] { return PLANEDLG != nullptr; }, [act] {
    ASSERT_NE(PLANEDLG, nullptr);
    act(PLANEDLG);
  });
  ask_plane(r.local, r.tolerance, r.plane, r.location, r.status);
}

void press(Fl_Widget* w) { w->do_callback(); }

void choose(PlaneDlg* d, int k) {
  d->plane_button[k]->setonly();
  press(d->plane_button[k]);
}

}  // namespace

TEST_F(PlaneDialog, LayoutAndDefaultsOnOk) {
  DLGPLACE.x[0] = 30;
  DLGPLACE.y[0] = 140;
  PlaneRun r;
  run_with(r, [](PlaneDlg* d) {
    EXPECT_STREQ(d->label(), "Define a Plane");
    EXPECT_EQ(d->x(), 30);
    EXPECT_EQ(d->y(), 140);
    EXPECT_EQ(d->w(), 196);
    EXPECT_EQ(d->h(), 202);
    EXPECT_TRUE(d->shown());
    EXPECT_EQ(DLGPLACE.depth, 1);
    EXPECT_EQ(DLGPLACE.y[1], 140 + 222);  // the next dialog opens below
    EXPECT_STREQ(d->frame_title->label(), "Plane Of Coordinate");
    EXPECT_EQ(d->frame_title->box(), FL_FLAT_BOX);
    EXPECT_EQ(d->frame->box(), FL_ENGRAVED_BOX);
    const char* labels[3] = {"X-Y Plane", "Y-Z Plane", "X-Z Plane"};
    for (int k = 0; k < 3; ++k) {
      EXPECT_STREQ(d->plane_button[k]->label(), labels[k]);
      EXPECT_EQ(d->plane_button[k]->y(), 24 + 27 * k);
      EXPECT_EQ(d->plane_button[k]->type(), FL_RADIO_BUTTON);
      EXPECT_EQ(d->plane_button[k]->value(), k == 0 ? 1 : 0);
    }
    // The labels end 7 pixels before the inputs.
    EXPECT_EQ(d->location_label->x() + d->location_label->w(), 88);
    EXPECT_EQ(d->tolerance_label->x() + d->tolerance_label->w(), 88);
    EXPECT_STREQ(d->location_input->value(), "0.000");
    EXPECT_STREQ(d->tolerance_input->value(), "0.500");
    EXPECT_EQ(d->location_input->maximum_size(), 11);
    EXPECT_EQ(d->ok_button->x(), 5);
    EXPECT_EQ(d->cancel_button->x(), 103);
    EXPECT_EQ(d->ok_button->y(), 173);
    press(d->ok_button);
  });
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.plane, 1);
  EXPECT_EQ(r.location, 0.0f);
  EXPECT_EQ(r.tolerance, 0.5f);
  EXPECT_EQ(PLANEDLG, nullptr) << "the instance goes after each run";
  EXPECT_EQ(DLGPLACE.depth, 0);
  EXPECT_TRUE(lines().empty()) << "no message for good numbers";
}

TEST_F(PlaneDialog, StrayCharactersRingAndTheNumberReadSoFarIsUsed) {
  PlaneRun r;
  run_with(r, [](PlaneDlg* d) {
    d->location_input->value("1.5x");
    d->tolerance_input->value("ab2");
    choose(d, 2);
    press(d->ok_button);
  });
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.plane, 3);
  EXPECT_FLOAT_EQ(r.location, 1.5f);
  EXPECT_EQ(r.tolerance, 0.0f);
  const std::string loc = text_of(100166), tol = text_of(100165);
  ASSERT_FALSE(loc.empty());
  ASSERT_FALSE(tol.empty());
  EXPECT_EQ(lines(), (std::vector<std::string>{loc, tol, tol}))
      << "one message per stray character, the location first";
}

TEST_F(PlaneDialog, CancelLeavesTheResults) {
  PlaneRun r;
  run_with(r, [](PlaneDlg* d) {
    choose(d, 1);
    d->location_input->value("3");
    press(d->cancel_button);
  });
  EXPECT_EQ(r.status, -1);
  EXPECT_EQ(r.plane, 9);
  EXPECT_EQ(r.location, -7.0f);
  EXPECT_EQ(r.tolerance, -7.0f);
  EXPECT_EQ(PLANEDLG, nullptr);
  EXPECT_EQ(DLGPLACE.depth, 0);
}

TEST_F(PlaneDialog, LocalLabelsAndAFreshStartEveryRun) {
  PlaneRun r;
  r.local = 1;
  run_with(r, [](PlaneDlg* d) {
    const char* labels[3] = {"U-V Plane", "V-W Plane", "U-W Plane"};
    for (int k = 0; k < 3; ++k) EXPECT_STREQ(d->plane_button[k]->label(), labels[k]);
    choose(d, 1);
    d->location_input->value("-2.5e1");
    press(d->ok_button);
  });
  EXPECT_EQ(r.plane, 2);
  EXPECT_EQ(r.location, -25.0f);

  run_with(r, [](PlaneDlg* d) {
    EXPECT_EQ(d->plane_button[0]->value(), 1);
    EXPECT_EQ(d->plane_button[1]->value(), 0);
    EXPECT_STREQ(d->location_input->value(), "0.000");
    press(d->ok_button);
  });
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.plane, 1);
  EXPECT_EQ(r.location, 0.0f);
}

TEST(PlaneNumber, ReadsAsFarAsANumberGoes) {
  struct Case {
    const char* text;
    float value;
    int bad;
  } cases[] = {
      {"0.500", 0.5f, 0},  {"1.5x", 1.5f, 1},    {"x1", 0.0f, 1},    {"", 0.0f, 0},
      {"-3E2", -300.0f, 0}, {"+4", 4.0f, 1},     {"1 2", 1.0f, 1},   {"inf", 0.0f, 3},
      {"0x10", 0.0f, 1},   {"1e99", 0.0f, 1},    {"--1", 0.0f, 0},
  };
  for (const Case& c : cases) {
    int bad = -1;
    EXPECT_EQ(read_plane_number(c.text, bad), c.value) << c.text;
    EXPECT_EQ(bad, c.bad) << c.text;
  }
}
