// Result display of the graphics layer without a display: the fringe
// drawing of shells and solids (the cut display, the fill by level count,
// the refused node counts), the result frame drawing and stepping, and the
// choice and the structures of the hidden-surface drawing.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "graphics/element_draw.h"
#include "graphics/fringe_elements.h"
#include "graphics/graphics.h"
#include "graphics/result_frames.h"
#include "graphics/result_hidden.h"
#include "model/nodes_elements.h"
#include "model/parts.h"
#include "model/store.h"
#include "post/results_display.h"

namespace {

struct Fill {
  std::string name;
  std::vector<std::array<float, 3>> corners;
  std::vector<float> values;
};
std::vector<Fill>& fills() {
  static std::vector<Fill> f;
  return f;
}

void trace(const char* name, int n, const float* xyz, const float* values) {
  Fill f{name, {}, {}};
  for (int i = 0; i < n; ++i) {
    f.corners.push_back({xyz[3 * i], xyz[3 * i + 1], xyz[3 * i + 2]});
    if (values) f.values.push_back(values[i]);
  }
  fills().push_back(f);
}

class ResultDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    static std::vector<int> work(4000000);
    WORK4M = work.data();
    fills().clear();
    FRINGEFILLTRACE = trace;
    FRINGEMIN = 0;
    FRINGEMAX = 10;
    RESMIN = 0;
    RESMAX = 10;
    FRINGECUT = -1;
    ALTFILL = 0;
    NOFILLMODE = 0;
    ISHADE[0] = 1;
    NODENORMS.assign(3 * 10, 0.0f);
  }
  void TearDown() override {
    FRINGEFILLTRACE = nullptr;
    ISHADE[0] = 0;
    unsetenv("KESTROVA_HLHSR");
  }
  // A unit square 1-2-3-4 with these corner values.
  void shell(std::array<float, 4> values, int count = 4, int n = 10) {
    for (int i = 0; i < 4; ++i) nodal_result_values()[i + 1] = values[size_t(i)];
    const int nodes[4] = {1, 2, 3, 4};
    int c = count;
    FRINGESHELL(nodes, XYZ, c, n, refs, levels, scale);
  }
  static constexpr float XYZ[5][3] = {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  float refs[5] = {0, 2.5f, 5, 7.5f, 10};
  float levels[32] = {};
  float scale = 1.0f;
  static std::vector<std::string> names() {
    std::vector<std::string> out;
    for (const Fill& f : fills()) out.push_back(f.name);
    return out;
  }
};

TEST_F(ResultDisplay, CutWithOneCornerBelowFillsAQuadrilateralAndATriangle) {
  FRINGECUT = 1;
  FRINGEMIN = 2;  // corner 1 at 0 lies below; the crossings at 0.5
  shell({0, 4, 4, 4});
  ASSERT_EQ(names(), (std::vector<std::string>{"fill_fringe_bands", "fill_fringe_bands",
                                               "draw_poly_mirrored"}));
  using P = std::array<float, 3>;
  const P x12{0.5f, 0, 0}, x41{0, 0.5f, 0};
  EXPECT_EQ(fills()[0].corners, (std::vector<P>{x12, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}));
  EXPECT_EQ(fills()[0].values, (std::vector<float>{2, 4, 4, 4}));
  EXPECT_EQ(fills()[1].corners, (std::vector<P>{x12, {0, 1, 0}, x41}));
  EXPECT_EQ(fills()[2].corners, (std::vector<P>{{0, 0, 0}, x12, x41, {0, 0, 0}}))
      << "the corner, both crossings, closed on the corner";
}

TEST_F(ResultDisplay, CutSaddleFillsTwoTrianglesAndOutlinesSevenPoints) {
  FRINGECUT = 1;
  FRINGEMIN = 2;
  shell({0, 4, 0, 4});
  ASSERT_EQ(names().size(), 3u);
  EXPECT_EQ(fills()[0].corners.size(), 3u);
  EXPECT_EQ(fills()[1].corners.size(), 3u);
  const auto& b = fills()[2].corners;
  ASSERT_EQ(b.size(), 7u);
  using P = std::array<float, 3>;
  EXPECT_EQ(b[0], (P{0, 0, 0}));
  EXPECT_EQ(b[3], (P{1, 1, 0}));
  EXPECT_EQ(b[6], (P{0, 0, 0}));
}

TEST_F(ResultDisplay, CutCasesByTheElementsRange) {
  FRINGECUT = 1;
  FRINGEMIN = 2;
  shell({2, 4, 4, 4});  // a corner exactly at the lower end counts as inside
  EXPECT_EQ(names(), std::vector<std::string>{"fill_fringe_bands"});
  fills().clear();
  shell({0, 1, 1, 1});  // entirely below: outlined only
  EXPECT_EQ(names(), std::vector<std::string>{"draw_poly_mirrored"});
  fills().clear();
  ISHADE[0] = 0;  // without shading: the outline, then the fill
  shell({0, 1, 1, 1});
  EXPECT_EQ(names(), std::vector<std::string>{"fill_fringe_bands"});
}

TEST_F(ResultDisplay, LevelCountAndSwitchesChooseTheFill) {
  shell({1, 2, 3, 4}, 4, 30);
  shell({1, 2, 3, 4}, 4, 31);
  ALTFILL = 1;
  shell({1, 2, 3, 4}, 3, 31);
  EXPECT_EQ(names(), (std::vector<std::string>{"fill_fringe_bands", "fill_fringe_ref",
                                               "fill_fringe_alt"}));
  EXPECT_EQ(fills()[2].corners.size(), 3u);
}

TEST_F(ResultDisplay, NodeCountsTheBuffersCannotHoldAreRefused) {
  for (int count : {0, 2, 5, 9}) shell({1, 2, 3, 4}, count);
  const int nodes[12] = {1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4};
  for (int count : {0, 9, 12}) {
    int c = count;
    FRINGESOLID(nodes, XYZ, c, 10, refs, levels, scale);
  }
  EXPECT_TRUE(fills().empty());
}

TEST_F(ResultDisplay, SolidFacesInDrawingOrder) {
  const float xyz[9][3] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0},
                           {5, 0, 0}, {6, 0, 0}, {7, 0, 0}, {8, 0, 0}};
  for (int i = 1; i <= 8; ++i) nodal_result_values()[i] = float(10 * i);
  const int nodes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  struct Case {
    int count;
    std::vector<std::vector<float>> faces;  // node values per face
    int last;
  } cases[] = {
      {6, {{30, 20, 10}, {10, 20, 50, 40}, {20, 30, 60, 50}, {30, 10, 40, 60}, {40, 50, 60}}, 3},
      {4, {{10, 20, 30}, {10, 20, 40}, {20, 30, 40}, {30, 10, 40}}, 3},
      {8,
       {{10, 20, 30, 40}, {10, 20, 60, 50}, {20, 30, 70, 60}, {30, 40, 80, 70}, {40, 10, 50, 80},
        {50, 60, 70, 80}},
       4},
  };
  for (const Case& c : cases) {
    fills().clear();
    int count = c.count;
    FRINGESOLID(nodes, xyz, count, 10, refs, levels, scale);
    ASSERT_EQ(fills().size(), c.faces.size()) << c.count;
    for (size_t f = 0; f < c.faces.size(); ++f) EXPECT_EQ(fills()[f].values, c.faces[f]) << c.count;
    EXPECT_EQ(count, c.last) << "the last face's vertex count";
  }
}

// A result model of faces over four nodes.
struct Model {
  std::vector<std::array<int, RESULT_FACE_WORDS>> faces;
  float pos[8 * 3] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0.5f, -1, 0, 2, 0.5f, 0, 0, 0, 0, 0, 0, 0};
  float nrm[8 * 3] = {};
  float val[8] = {1, 2, 3, 4, 5, 6, 0, 0};
  ResultModel m;
  void bind() {
    m.nface = int(faces.size());
    m.faces = reinterpret_cast<const int(*)[RESULT_FACE_WORDS]>(faces.data());
    for (int s = 0; s < 2; ++s) {
      m.positions[s] = pos;
      m.normals[s] = nrm;
      m.values[s] = val;
    }
    RESULTMODEL = &m;
  }
};

TEST_F(ResultDisplay, FringeFrameFillsFacesAndFansAroundTheCentre) {
  set_model_workspace_values();
  const int part = add_part("RESULT");
  Model model;
  model.faces.push_back({part, 4, 4, 0, 1, 2, 3});
  model.faces.push_back({part, 3, 6, 0, 4, 1, 5, 2, 3});
  model.bind();
  RESULTSETTINGS.levels = 30;
  draw_result_fringe(0, refs, levels, scale);
  ASSERT_EQ(fills().size(), 1u + 6u) << "a quadrilateral and six fan triangles";
  EXPECT_EQ(fills()[0].values, (std::vector<float>{1, 2, 3, 4}));
  // The first fan triangle: last corner, centre, first corner.
  ASSERT_EQ(fills()[1].values.size(), 3u);
  EXPECT_EQ(fills()[1].values[0], 4);
  EXPECT_NEAR(fills()[1].values[1], 3.5f, 1e-6f);
  EXPECT_EQ(fills()[1].values[2], 1);
  fills().clear();
  RESULTSETTINGS.levels = 31;
  draw_result_fringe(0, refs, levels, scale);
  EXPECT_EQ(fills()[0].name, "fill_fringe_ref");
  PARTON[part] = 0;
  fills().clear();
  draw_result_fringe(0, refs, levels, scale);
  EXPECT_TRUE(fills().empty()) << "hidden parts are not drawn";
  RESULTMODEL = nullptr;
}

TEST_F(ResultDisplay, FramesStepAsTheStateTableSays) {
  RESULTSETTINGS.frame_count = 4;
  for (int k = 0; k < 2 * RESULT_SEQUENCE; ++k) RESULTSETTINGS.frame_bases[k] = 11000 + 2000 * k;
  RESULTFRAME = 3;
  RESULTSTEPSTATE = 1;
  int delay = 0;
  std::vector<std::pair<int, int>> seen;  // frame index, state
  for (int k = 0; k < 10; ++k) {
    step_frame_pingpong(delay);
    seen.push_back({RESULTFRAME, RESULTSTEPSTATE});
  }
  const std::vector<std::pair<int, int>> want = {{4, 2}, {3, 2}, {2, 2}, {1, 2}, {0, 3},
                                                 {1, 3}, {2, 3}, {3, 3}, {4, 4}, {3, 4}};
  EXPECT_EQ(seen, want);
  EXPECT_EQ(FRAMEBASE, RESULTSETTINGS.frame_bases[RESULT_SEQUENCE + 3]) << "second sequence";
  // Cyclic: up to the last frame, then 0 again.
  RESULTFRAME = 3;
  step_frame_cyclic(delay);
  EXPECT_EQ(FRAMEBASE, 11000 + 2000 * 4);
  step_frame_cyclic(delay);
  EXPECT_EQ(RESULTFRAME, 0);
  EXPECT_EQ(FRAMEBASE, 11000);
}

TEST_F(ResultDisplay, HiddenSurfaceSwitchAndPartStructures) {
  set_model_workspace_values();
  NODECAP = 100;
  ELEMCAP = 100;
  for (int p = 1; p <= 5; ++p) add_part(("P" + std::to_string(p)).c_str());
  int n[4];
  const float xyz[4][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  for (int i = 0; i < 4; ++i) n[i] = add_node(xyz[i]);
  for (int p : {3, 3, 5, 3}) add_elem(p, 4, n);
  struct Case {
    const char* value;
    int hidden;
  } cases[] = {{"YES", 1}, {"yes, please", 1}, {"Yes", 0}, {"no", 0}, {"YE", 0}, {nullptr, 0}};
  for (const Case& c : cases) {
    if (c.value)
      setenv("KESTROVA_HLHSR", c.value, 1);
    else
      unsetenv("KESTROVA_HLHSR");
    HIDDENON = -1;
    FRAMEBASE = 11000;
    draw_result_hidden(ELEMREC, NODXYZ, nullptr);
    EXPECT_EQ(HIDDENON, c.hidden) << (c.value ? c.value : "(unset)");
    release_structures();
  }
  // Depth buffering from FRAMEBASE 0: parts 3, 3, 5, 3 give FRAMEBASE + 3
  // two segments and FRAMEBASE + 5 one.
  setenv("KESTROVA_HLHSR", "YES", 1);
  FRAMEBASE = 0;
  draw_result_hidden(ELEMREC, NODXYZ, nullptr);
  EXPECT_EQ(FRAMEBASE, 1000);
  auto segments = [](int number) {
    int k = 0;
    if (GfxStructure* s = find_structure(number))
      for (GfxSegment* g = s->segments; g; g = g->next) ++k;
    return k;
  };
  EXPECT_EQ(segments(1003), 2);
  EXPECT_EQ(segments(1005), 1);
  EXPECT_EQ(IDRAW, -1);
  int open = -1, number = 0, list = 0;
  inquire_open_structure(open, number, list);
  EXPECT_EQ(open, 0);
  release_structures();
}

}  // namespace
