// The view buttons, the menu entries not built yet and the user function
// entry of the running program: each either changes the picture or says
// what it did.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "model/compaction.h"
#include "model/db_format.h"
#include "model/nodes_elements.h"
#include "model/parts.h"
#include "model/store.h"
#include "support/kvtest.h"
#include "support/program.h"

using kvtest::lines_with;
using kvtest::Program;

namespace {

bool has_msg(const std::vector<std::string>& state, const std::string& text) {
  for (const auto& line : lines_with(state, "msg "))
    if (line == text) return true;
  return false;
}

// Sends "state" until the message browser holds `text`.
bool wait_msg(Program& p, const std::string& text) {
  for (int i = 0; i < 50; ++i) {
    if (has_msg(p.send("state"), text)) return true;
    kvtest::pump_sleep(0.1);
  }
  return false;
}

// The picture of the view: the pixels of the model's colour (the most
// frequent colour after the background), their count and box.
struct Picture {
  long model = 0;
  int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
  bool operator==(const Picture& o) const {
    return model == o.model && x0 == o.x0 && y0 == o.y0 && x1 == o.x1 && y1 == o.y1;
  }
  double ratio() const { return double(x1 - x0 + 1) / double(y1 - y0 + 1); }
};

Picture picture(Program& p) {
  std::vector<Picture> rows;
  for (const auto& line : lines_with(p.send("pixels"), "colour ")) {
    std::istringstream in(line);
    int r, g, b;
    Picture row;
    in >> r >> g >> b >> row.model >> row.x0 >> row.y0 >> row.x1 >> row.y1;
    rows.push_back(row);
  }
  std::sort(rows.begin(), rows.end(), [](const Picture& a, const Picture& b) { return a.model > b.model; });
  return rows.size() >= 2 ? rows[1] : Picture{};
}

long colour_count(Program& p, const std::string& rgb) {
  for (const auto& line : lines_with(p.send("pixels"), "colour ")) {
    if (line.compare(0, rgb.size() + 1, rgb + " ") != 0) continue;
    return std::stol(line.substr(rgb.size() + 1));
  }
  return 0;
}

bool wait_window(Program& p, const std::string& title) {
  for (int i = 0; i < 50; ++i) {
    for (const auto& line : lines_with(p.send("state"), "window "))
      if (line.size() >= title.size() && line.compare(line.size() - title.size(), title.size(), title) == 0)
        return true;
    kvtest::pump_sleep(0.1);
  }
  return false;
}

// A database with one part: a flat plate 100 x 20 in the XY plane and a
// wall 100 x 60 standing on its long edge, both of shells, so that the top,
// left, right and isometric views each show another outline.
// `free_nodes` nodes that no element uses are added beside the bracket.
std::string write_model(bool with_surface = false, int free_nodes = 0) {
  set_model_workspace_values();
  INITSURFCAPS();
  const int part = add_part("BRACKET");
  const float xyz[6][3] = {{0, 0, 0}, {100, 0, 0}, {100, 20, 0}, {0, 20, 0}, {0, 0, 60}, {100, 0, 60}};
  int n[6];
  for (int i = 0; i < 6; ++i) n[i] = add_node(xyz[i]);
  int plate[4] = {n[0], n[1], n[2], n[3]};
  int wall[4] = {n[0], n[1], n[5], n[4]};
  add_elem(part, 4, plate);
  add_elem(part, 4, wall);
  for (int i = 0; i < free_nodes; ++i) {
    const float free_xyz[3] = {50.0f + 10.0f * float(i), 50.0f, 0.0f};
    add_node(free_xyz);
  }
  if (with_surface) {
    // A surface record of the part (its geometry plays no part here).
    NSURF = 1;
    MAXSID = 1;
    std::memset(SURFREC[1], 0, sizeof SURFREC[0]);
    SURFREC[1][0] = 1;
    SURFREC[1][1] = part;
  }
  const std::string db = kvtest::home_dir() + "/bracket.kv";
  EXPECT_EQ(save_db_file(db.c_str()), 1);
  return db;
}

void close_program(Program& p) {
  p.post("close");
  for (int i = 0; i < 20 && p.running(); ++i) p.send("press No", 1.0);
  EXPECT_EQ(p.wait_exit(), 0);
}

TEST(ViewProgram, StandardViewFitAndRedrawButtonsChangeThePicture) {
  Program p({write_model()});
  ASSERT_FALSE(p.wait_ready().empty());

  struct Step {
    const char* button;
    const char* message;
  };
  const Step steps[] = {{"Top view", "TOP VIEW."},
                        {"Left view", "LEFT VIEW."},
                        {"Right view", "RIGHT VIEW."},
                        {"Isometric view", "ISOMETRIC VIEW."}};
  std::vector<Picture> seen;
  for (const Step& s : steps) {
    ASSERT_EQ(p.send(std::string("press ") + s.button).at(0), "ok") << s.button;
    EXPECT_TRUE(wait_msg(p, s.message)) << s.button;
    Picture pic = picture(p);
    EXPECT_GT(pic.model, 100) << s.button << ": the model is drawn";
    seen.push_back(pic);
  }
  // The top view shows the plate (5 : 1), the side views the wall (5 : 3
  // turned), so the boxes differ; the isometric view differs from all.
  const Picture& top = seen[0];
  const Picture& left = seen[1];
  EXPECT_FALSE(top == left);
  EXPECT_FALSE(seen[3] == top);
  EXPECT_FALSE(seen[3] == left);
  EXPECT_NEAR(top.ratio(), 5.0, 0.5) << "the top view shows the plate, 100 x 20";
  EXPECT_NEAR(left.ratio(), 100.0 / 60.0, 0.2) << "the left view shows the wall, 100 x 60";
  EXPECT_NEAR(seen[2].ratio(), 20.0 / 60.0, 0.1) << "the right view looks along the plate";

  // Fill screen fits again: the same picture as before it.
  ASSERT_EQ(p.send("press Fill screen").at(0), "ok");
  EXPECT_TRUE(wait_msg(p, "THE MODEL FILLS THE SCREEN."));
  EXPECT_TRUE(picture(p) == seen[3]);
  ASSERT_EQ(p.send("press Redraw").at(0), "ok");
  EXPECT_TRUE(wait_msg(p, "THE MODEL IS REDRAWN."));
  EXPECT_TRUE(picture(p) == seen[3]);
  close_program(p);
}

TEST(ViewProgram, EntriesNotBuiltYetSaySo) {
  Program p;
  ASSERT_FALSE(p.wait_ready().empty());
  const std::pair<const char*, const char*> entries[] = {
      {"View/Plate Normal (Vector)", "KVMENUSETUPPLATENORMAL_V"},
      {"View/Plate Normal (Color)", "KVMENUSETUPPLATENORMAL_C"},
      {"Tools/User Function", "USER FUNCTION"},
  };
  for (const auto& [path, word] : entries) {
    ASSERT_EQ(p.send(std::string("menu ") + path).at(0), "ok") << path;
    EXPECT_TRUE(wait_msg(p, std::string(word) + " IS NOT AVAILABLE YET")) << path;
  }
  // The View menu's dialogs are reached: OK ends them with READY.
  for (const char* item : {"View/Rotation...", "View/Light...", "View/User View..."}) {
    ASSERT_EQ(p.send(std::string("menu ") + item).at(0), "ok") << item;
    ASSERT_EQ(p.send("press OK").at(0), "ok") << item;
    EXPECT_TRUE(wait_msg(p, "READY.")) << item;
  }
  // Ctrl with the left button in the view starts the free rotation, which
  // the next click ends.
  ASSERT_EQ(p.send("click 200 200 1 ctrl").at(0), "ok");
  ASSERT_EQ(p.send("click 200 200 1").at(0), "ok");
  EXPECT_TRUE(wait_msg(p, "MOVE THE CURSOR TO ROTATE THE MODEL; CLICK TO END."));
  close_program(p);
}

TEST(ViewProgram, EveryServiceSlotOfTheKernelAndTheBaseIsInstalled) {
  Program p;
  ASSERT_FALSE(p.wait_ready().empty());
  const auto answer = p.send("defaults");
  EXPECT_TRUE(lines_with(answer, "default ").empty()) << lines_with(answer, "default ").front();
  close_program(p);
}

bool window_gone(Program& p, const std::string& title);

TEST(ViewProgram, AddToPartSelectsSurfacesAndHighlightsPickedElements) {
  Program p({write_model(true)});
  ASSERT_FALSE(p.wait_ready().empty());
  ASSERT_EQ(p.send("press Top view").at(0), "ok");
  ASSERT_TRUE(wait_msg(p, "TOP VIEW."));
  const Picture plate = picture(p);
  const long red = colour_count(p, "255 0 0"), white = colour_count(p, "255 255 255");
  ASSERT_GT(red, 1000) << "the part is drawn in red";

  ASSERT_EQ(p.send("menu Parts/Add...To Part").at(0), "ok");
  ASSERT_TRUE(wait_window(p, "Add ... to Part"));
  // The Surfaces button runs the surface selection: all displayed
  // surfaces (the model's one) are chosen and OK ends it.
  ASSERT_EQ(p.send("press Surfaces").at(0), "ok");
  ASSERT_TRUE(wait_window(p, "Select Surfaces"));
  ASSERT_EQ(p.send("press Displayed").at(0), "ok");
  EXPECT_TRUE(wait_msg(p, "1 SURFACES SELECTED."))
      << testing::PrintToString(lines_with(p.send("state"), "msg "));
  ASSERT_EQ(p.send("press OK").at(0), "ok");
  EXPECT_TRUE(window_gone(p, "Select Surfaces"));

  // A pick in the element selection draws the picked plate highlighted
  // (white) over the red part.
  ASSERT_EQ(p.send("press Elements").at(0), "ok");
  ASSERT_TRUE(wait_window(p, "Select Elements"));
  const int cx = (plate.x0 + plate.x1) / 2, cy = (plate.y0 + plate.y1) / 2;
  ASSERT_EQ(p.send("click " + std::to_string(cx) + " " + std::to_string(cy) + " 1").at(0), "ok");
  long now_red = red, now_white = white;
  for (int i = 0; i < 50 && now_red > red / 2; ++i) {
    kvtest::pump_sleep(0.1);
    now_red = colour_count(p, "255 0 0");
    now_white = colour_count(p, "255 255 255");
  }
  EXPECT_LT(now_red, red / 2) << "the plate is no longer drawn in its part colour";
  EXPECT_GT(now_white, white + red / 2) << "the plate is drawn in the highlight colour";
  p.send("press Cancel");
  p.send("press Close");
  close_program(p);
}

bool window_gone(Program& p, const std::string& title) {
  for (int i = 0; i < 50; ++i) {
    bool found = false;
    for (const auto& line : lines_with(p.send("state"), "window "))
      found = found || (line.size() >= title.size() &&
                        line.compare(line.size() - title.size(), title.size(), title) == 0);
    if (!found) return true;
    kvtest::pump_sleep(0.1);
  }
  return false;
}

TEST(ViewProgram, AMiddleClickInTheViewEndsTurnOnOff) {
  // The press and the release of the click come in one toolkit turn.
  Program p({write_model()});
  ASSERT_FALSE(p.wait_ready().empty());
  ASSERT_EQ(p.send("menu Parts/Turn On/Off...").at(0), "ok");
  ASSERT_TRUE(wait_window(p, "Part Turn On/Off"));
  ASSERT_EQ(p.send("click 300 300 2").at(0), "ok");
  EXPECT_TRUE(window_gone(p, "Part Turn On/Off"));
  close_program(p);
}

}  // namespace

TEST(ViewProgram, DeleteUnreferencedNodesIconDeletesThemAndUndoBringsThemBack) {
  // The bracket and two nodes that no element uses.
  Program p({write_model(false, 2)});
  ASSERT_FALSE(p.wait_ready().empty());
  ASSERT_EQ(p.send("press Delete all unreferenced nodes").at(0), "ok");
  EXPECT_TRUE(wait_msg(p, "2 UNREFERENCED NODES DELETED."))
      << testing::PrintToString(lines_with(p.send("state"), "msg "));
  // Nothing is left to delete.
  ASSERT_EQ(p.send("press Delete all unreferenced nodes").at(0), "ok");
  EXPECT_TRUE(wait_msg(p, "NO UNREFERENCED NODE FOUND."));
  // Undo twice gives back the two nodes: the icon deletes them again.
  ASSERT_EQ(p.send("press Undo last").at(0), "ok");
  ASSERT_EQ(p.send("press Undo last").at(0), "ok");
  ASSERT_EQ(p.send("press Delete all unreferenced nodes").at(0), "ok");
  const std::string deleted = "2 UNREFERENCED NODES DELETED.";
  bool twice = false;
  for (int i = 0; i < 50 && !twice; ++i) {
    const auto msgs = lines_with(p.send("state"), "msg ");
    twice = std::count(msgs.begin(), msgs.end(), deleted) == 2;
    if (!twice) kvtest::pump_sleep(0.1);
  }
  EXPECT_TRUE(twice) << "the undone deletion runs again"
                     << testing::PrintToString(lines_with(p.send("state"), "msg "));
  close_program(p);
}

// Ctrl with the left button dragged upwards in the view (xdotool moves the
// real pointer) turns the model: the picture changes, and the motion ends
// with the release and the ready message.
TEST(ViewProgram, CtrlDragTurnsThePicture) {
  Program p({write_model()});
  const auto state = p.wait_ready();
  ASSERT_EQ(p.send("press Top view").at(0), "ok");
  ASSERT_TRUE(wait_msg(p, "TOP VIEW."));
  const Picture before = picture(p);
  ASSERT_GT(before.model, 100);
  int mx = 0, my = 0, mw = 0, mh = 0, vx = 0, vy = 0, vw = 0, vh = 0;
  for (const auto& line : lines_with(p.send("state"), "main ")) std::istringstream(line) >> mx >> my >> mw >> mh;
  for (const auto& line : lines_with(p.send("state"), "view ")) std::istringstream(line) >> vx >> vy >> vw >> vh;
  ASSERT_GT(vw, 100);
  const int x = mx + vx + vw / 2, y = my + vy + vh / 2;
  auto xdo = [](const std::string& args) { return std::system(("xdotool " + args).c_str()); };
  ASSERT_EQ(xdo("mousemove " + std::to_string(x) + " " + std::to_string(y)), 0);
  ASSERT_EQ(xdo("keydown ctrl mousedown 1"), 0);
  for (int k = 1; k <= 12; ++k) {
    xdo("mousemove " + std::to_string(x) + " " + std::to_string(y - 10 * k));
    kvtest::pump_sleep(0.05);
  }
  ASSERT_EQ(xdo("mouseup 1 keyup ctrl"), 0);
  EXPECT_TRUE(wait_msg(p, "READY."));
  const Picture after = picture(p);
  EXPECT_GT(after.model, 100) << "the model is still drawn";
  EXPECT_FALSE(after == before) << "the picture turned";
  EXPECT_GT(std::fabs(after.ratio() - before.ratio()), 0.3) << "the plate seen at an angle";
  close_program(p);
}
