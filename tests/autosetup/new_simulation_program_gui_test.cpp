// The new-simulation dialog in the running program: Auto Setup opens it
// while there is no setup, its choices follow each other, OK stores them
// (the dialog shows them again when it reopens) and Cancel stores nothing.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/kvtest.h"
#include "support/program.h"

namespace {

// Shown fields by label or tooltip: value.
std::map<std::string, std::string> fields(kvtest::Program& p) {
  std::map<std::string, std::string> out;
  for (const auto& line : kvtest::lines_with(p.send("fields"), "field ")) {
    const std::string& rest = line;
    const size_t a = rest.find('|'), b = rest.rfind('|');
    out[rest.substr(0, a)] = rest.substr(a + 1, b - a - 1);
  }
  return out;
}

bool wait_window(kvtest::Program& p, bool shown) {
  for (int i = 0; i < 100; ++i) {
    if (kvtest::has_window(p.send("state"), "New Simulation") == shown) return true;
    kvtest::pump_sleep(0.05);
  }
  return false;
}

void open_dialog(kvtest::Program& p) {
  ASSERT_EQ(p.send("menu QuickSetup/Auto Setup...").at(0), "ok");
  ASSERT_TRUE(wait_window(p, true)) << "the new-simulation dialog opened";
}

void leave(kvtest::Program& p, const char* button) {
  ASSERT_EQ(p.send(std::string("press ") + button).at(0), "ok");
  ASSERT_TRUE(wait_window(p, false)) << button << " closed the dialog";
}

}  // namespace

TEST(NewSimulationProgram, TheDialogStoresWhatOkConfirms) {
  kvtest::Program p;
  ASSERT_FALSE(p.wait_ready().empty()) << p.stderr_text();
  open_dialog(p);
  auto f = fields(p);
  EXPECT_EQ(f["Simulation type"], "Sheet forming");
  EXPECT_EQ(f["Sheet forming template"], "Single action");
  EXPECT_EQ(f["Thickness"], "1.0");
  EXPECT_EQ(f["Die"], "1");
  EXPECT_EQ(f["Punch"], "0");
  EXPECT_EQ(f.count("Tube forming template"), 0u);

  // Tube forming: the tube list with its first template, no surface group.
  ASSERT_EQ(p.send("choose Simulation type|Tube forming").at(0), "ok");
  f = fields(p);
  EXPECT_EQ(f["Tube forming template"], "Forming");
  EXPECT_EQ(f.count("Sheet forming template"), 0u);
  EXPECT_EQ(f.count("Die"), 0u);
  EXPECT_EQ(f.count("Tube thickness"), 1u);
  ASSERT_EQ(p.send("choose Tube forming template|Trimming").at(0), "ok");
  ASSERT_EQ(p.send("type 1 -1.2").at(0), "ok");
  leave(p, "OK");

  // Reopened, it shows the stored settings.
  open_dialog(p);
  f = fields(p);
  EXPECT_EQ(f["Simulation type"], "Tube forming");
  EXPECT_EQ(f["Tube forming template"], "Trimming");
  EXPECT_EQ(f["Thickness"], "1.2");

  // A thickness too small to be one is stored as 1.0; the punch surface of
  // a sheet template with tools is kept.
  ASSERT_EQ(p.send("choose Simulation type|Sheet forming").at(0), "ok");
  ASSERT_EQ(p.send("choose Sheet forming template|Double action").at(0), "ok");
  ASSERT_EQ(p.send("press Punch").at(0), "ok");
  ASSERT_EQ(p.send("type 1 5e-7").at(0), "ok");
  leave(p, "OK");
  open_dialog(p);
  f = fields(p);
  EXPECT_EQ(f["Thickness"], "1.0");
  EXPECT_EQ(f["Sheet forming template"], "Double action");
  EXPECT_EQ(f["Punch"], "1");
  EXPECT_EQ(f["Die"], "0");

  // Cancel and Escape store nothing.
  ASSERT_EQ(p.send("choose Simulation type|Tube forming").at(0), "ok");
  leave(p, "Cancel");
  open_dialog(p);
  EXPECT_EQ(fields(p)["Simulation type"], "Sheet forming");
  ASSERT_EQ(p.send("choose Sheet forming template|Gravity").at(0), "ok");
  EXPECT_EQ(fields(p).count("Die"), 0u) << "gravity has no tool surface";
  ASSERT_EQ(p.send("key Escape").at(0), "ok");
  ASSERT_TRUE(wait_window(p, false)) << "Escape closed the dialog";
  open_dialog(p);
  EXPECT_EQ(fields(p)["Sheet forming template"], "Double action");
  leave(p, "Cancel");

  p.post("close");
  EXPECT_EQ(p.wait_exit(), 0);
}
