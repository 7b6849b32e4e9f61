#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "graphics/graphics.h"
#include "kvtest.h"
#include "model/compaction.h"
#include "model/fringe.h"
#include "model/kernel_units.h"
#include "model/nodes_elements.h"
#include "model/parts.h"
#include "model/store.h"

namespace {

// One exported polygon: fill colour, edge colour, fill mode, corners (x, y).
struct Polygon {
  int fill, edge, mode;
  std::vector<float> x, y;
  float area() const {
    float s = 0;
    for (size_t i = 0; i < x.size(); ++i) {
      size_t j = (i + 1) % x.size();
      s += x[i] * y[j] - x[j] * y[i];
    }
    return std::fabs(s) / 2;
  }
  float xmin() const { return *std::min_element(x.begin(), x.end()); }
  float xmax() const { return *std::max_element(x.begin(), x.end()); }
};

std::vector<Polygon> read_export(const std::string& path) {
  std::vector<Polygon> out;
  const std::string data = kvtest::read_file(path);
  size_t pos = 0;
  while (pos + 4 <= data.size()) {
    std::int32_t len;
    std::memcpy(&len, data.data() + pos, 4);
    const char* rec = data.data() + pos + 4;
    int head[4];
    std::memcpy(head, rec, sizeof head);
    Polygon p{head[0], head[1], head[3], {}, {}};
    const int k = head[2];
    p.x.resize(size_t(k));
    p.y.resize(size_t(k));
    std::memcpy(p.x.data(), rec + 16, size_t(k) * 4);
    std::memcpy(p.y.data(), rec + 16 + size_t(k) * 4, size_t(k) * 4);
    EXPECT_EQ(len, 16 + 8 * k);
    out.push_back(p);
    pos += 8 + size_t(len);
  }
  return out;
}

class Fringe : public ::testing::Test {
 protected:
  void SetUp() override {
    set_model_workspace_values();
    INITSURFCAPS();
    DISPOPT[5] = 1;
    CONTSTATE = 0;
    FRINGEEXPORT = 1;
    for (int j = 0; j < CONTOUR_LEVEL_MAX + 2; ++j) BANDCOL[j] = 100 + j;
    path = kvtest::work_dir() + "/polygons.bin";
    ASSERT_EQ(unit_open(LUNAUX, path.c_str()), 0);
  }
  void TearDown() override {
    unit_close(LUNAUX, false);
    FRINGEEXPORT = 0;
    DISPOPT[5] = 0;
  }
  // Two unit quads side by side along x; node values v(x).
  template <typename F>
  void two_quads(F value) {
    const int part = add_part("BLANK");
    int n[6];
    for (int k = 0; k < 6; ++k) {
      const float p[3] = {float(k % 3), float(k / 3), 0.0f};
      n[k] = add_node(p);
      FRINGENODVAL[n[k]] = value(p[0]);
      FRINGENODFLAG[n[k]] = 1;
    }
    const int q1[4] = {n[0], n[1], n[4], n[3]}, q2[4] = {n[1], n[2], n[5], n[4]};
    add_elem(part, 4, q1);
    add_elem(part, 4, q2);
  }
  std::vector<Polygon> exported() {
    unit_close(LUNAUX, false);
    return read_export(path);
  }
  std::string path;
};

TEST_F(Fringe, LevelsFromCountMaximumAndMinimum) {
  float levels[CONTOUR_LEVEL_MAX + 2];
  for (int bad : {1, 300, 0, -4}) {
    int n = bad, count = 0;
    NCONTLEV = 7;
    CONTOURLEVELS(n, 100.0f, 0.0f, count, levels);
    EXPECT_EQ(n, 10) << bad;
    EXPECT_EQ(NCONTLEV, 10);
    EXPECT_EQ(count, 9);
    EXPECT_FLOAT_EQ(levels[0], 90.0f);
    EXPECT_FLOAT_EQ(levels[9], 0.0f);
  }
  CONTSTATE = 1;
  int n = 4, count = 0;
  CONTOURLEVELS(n, 20.0f, 0.0f, count, levels);
  EXPECT_EQ(count, 4);
  EXPECT_FLOAT_EQ(levels[3], 0.0f);
  n = 5;
  CONTOURLEVELS(n, 7.0f, 7.0f, count, levels);
  for (int i = 0; i < count; ++i) EXPECT_FLOAT_EQ(levels[i], 7.0f);
}

// Values 0 .. 20 along x over two quads, levels 15, 10, 5: each band is
// painted once over its share of the elements.
TEST_F(Fringe, BandPolygonsCoverTheElements) {
  two_quads([](float x) { return 10.0f * x; });
  FRINGEPLOT(4, 20.0f, 0.0f);
  std::vector<Polygon> polys = exported();
  std::map<int, float> area;
  std::map<int, std::pair<float, float>> span;
  float total = 0;
  for (const Polygon& p : polys) {
    area[p.fill] += p.area();
    total += p.area();
    EXPECT_EQ(p.edge, p.fill);
    auto& s = span.try_emplace(p.fill, p.xmin(), p.xmax()).first->second;
    s.first = std::min(s.first, p.xmin()), s.second = std::max(s.second, p.xmax());
  }
  EXPECT_NEAR(total, 2.0f, 1e-5);
  ASSERT_EQ(area.size(), 4u);
  for (int band = 1; band <= 4; ++band) EXPECT_NEAR(area[100 + band], 0.5f, 1e-5) << band;
  EXPECT_NEAR(span[101].first, 1.5f, 1e-5);  // above 15
  EXPECT_NEAR(span[103].first, 0.5f, 1e-5);  // 5 .. 10
  EXPECT_NEAR(span[103].second, 1.0f, 1e-5);
  EXPECT_NEAR(span[104].second, 0.5f, 1e-5);  // below 5
}

TEST_F(Fringe, NodeWithoutValueLeavesItsElementUnbanded) {
  two_quads([](float x) { return 10.0f * x; });
  FRINGENODFLAG[1] = 0;  // the node at (0, 0)
  FRINGEPLOT(4, 20.0f, 0.0f);
  std::vector<Polygon> polys = exported();
  int white = 0;
  float banded = 0;
  for (const Polygon& p : polys) {
    if (p.fill == 15) {
      ++white;
      EXPECT_EQ(p.x.size(), 4u);
      EXPECT_NEAR(p.xmax(), 1.0f, 1e-6);
    } else {
      banded += p.area();
      EXPECT_GE(p.xmin(), 1.0f - 1e-6);
    }
  }
  EXPECT_EQ(white, 1);
  EXPECT_NEAR(banded, 1.0f, 1e-5);
}

TEST_F(Fringe, EqualMaximumAndMinimumGiveBandOne) {
  two_quads([](float) { return 7.0f; });
  FRINGEPLOT(5, 7.0f, 7.0f);
  std::vector<Polygon> polys = exported();
  ASSERT_EQ(polys.size(), 2u);
  for (const Polygon& p : polys) EXPECT_EQ(p.fill, 101);
}

TEST_F(Fringe, ContourLinesSortedByLevel) {
  two_quads([](float x) { return 1.0f + 10.0f * x; });
  CONTOURLINES(4, 20.0f, 0.0f);
  ASSERT_EQ(NCONTSEG, 3);
  const float expect[3] = {5.0f, 10.0f, 15.0f};
  for (int s = 0; s < 3; ++s) {
    EXPECT_FLOAT_EQ(CONTSEG[s].level, expect[s]);
    const float x = (expect[s] - 1.0f) / 10.0f;
    EXPECT_NEAR(CONTSEG[s].a[0], x, 1e-5);
    EXPECT_NEAR(CONTSEG[s].b[0], x, 1e-5);
    EXPECT_NEAR(std::fabs(CONTSEG[s].a[1] - CONTSEG[s].b[1]), 1.0f, 1e-5);
  }
}

TEST_F(Fringe, TooManyContourSegmentsEmptyTheList) {
  const int part = add_part("CHECKER");
  const int nx = 20;
  std::vector<int> n;
  for (int j = 0; j <= nx; ++j)
    for (int i = 0; i <= nx; ++i) {
      const float p[3] = {float(i), float(j), 0.0f};
      const int k = add_node(p);
      FRINGENODVAL[k] = float((i + j) % 2);
      FRINGENODFLAG[k] = 1;
      n.push_back(k);
    }
  for (int j = 0; j < nx; ++j)
    for (int i = 0; i < nx; ++i) {
      const int q[4] = {n[size_t(j * (nx + 1) + i)], n[size_t(j * (nx + 1) + i + 1)],
                        n[size_t((j + 1) * (nx + 1) + i + 1)], n[size_t((j + 1) * (nx + 1) + i)]};
      add_elem(part, 4, q);
    }
  CONTOURLINES(CONTOUR_LEVEL_MAX, 1.0f, 0.0f);
  EXPECT_EQ(NCONTSEG, 0);
}

}  // namespace
