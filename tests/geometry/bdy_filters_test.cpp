// Trim-line filters on loops laid out by hand: a square comes out as it
// went in, a hairpin pair goes when its open ends meet and stays when they
// lie 0.15 apart, a spike along its neighbour goes, and fewer than two
// breaks give nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "geometry/bdy_filters.h"

namespace {

struct Loop {
  std::vector<std::array<float, 3>> pts;
  std::vector<float> u, v;
  std::vector<int> breaks;
  // Pieces as point lists; each piece starts where the one before ended.
  explicit Loop(const std::vector<std::vector<std::array<float, 2>>>& pieces) {
    for (const auto& piece : pieces) {
      for (std::size_t m = pts.empty() ? 0 : 1; m < piece.size(); ++m) {
        pts.push_back({piece[m][0], piece[m][1], 0});
        u.push_back(piece[m][0] / 10), v.push_back(piece[m][1] / 10);
      }
      if (breaks.empty()) breaks.push_back(1);
      breaks.push_back(int(pts.size()));
    }
  }
  struct Out {
    std::vector<std::array<float, 3>> pts;
    int count = -1, changed = -1, error = -1;
  };
  Out filter(float size = 1, int nbreaks = -1) const {
    Out o;
    o.pts.resize(200);
    std::vector<float> ou(200), ov(200);
    filter_trimmed_lines(0, reinterpret_cast<const float(*)[3]>(pts.data()), u.data(), v.data(), breaks.data(),
                         nbreaks < 0 ? int(breaks.size()) : nbreaks, size, reinterpret_cast<float(*)[3]>(o.pts.data()),
                         ou.data(), ov.data(), 200, o.count, o.changed, o.error);
    o.pts.resize(std::size_t(std::max(o.count, 0)));
    return o;
  }
};

using Piece = std::vector<std::array<float, 2>>;

}  // namespace

TEST(TrimLineFilters, SquareComesOutUnchanged) {
  Loop sq({{{0, 0}, {10, 0}}, {{10, 0}, {10, 10}}, {{10, 10}, {0, 10}}, {{0, 10}, {0, 0}}});
  ASSERT_EQ(sq.breaks.size(), 5u);
  const auto o = sq.filter();
  EXPECT_EQ(o.error, 0);
  EXPECT_EQ(o.changed, 0);
  ASSERT_EQ(o.count, 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(o.pts[i], sq.pts[i]);
  const auto none = sq.filter(1, 1);
  EXPECT_EQ(none.count, 0);
  EXPECT_EQ(none.changed, 0);
  EXPECT_EQ(none.error, 0);
}

TEST(TrimLineFilters, HairpinGoesWhenItsEndsMeet) {
  struct Case {
    float back_x;  // where the way back ends
    bool goes;
  };
  for (const Case& c : {Case{5.02f, true}, Case{5.15f, false}}) {
    SCOPED_TRACE(c.back_x);
    Loop loop({Piece{{0, 0}, {5, 0}}, Piece{{5, 0}, {5, -1.5f}, {5, -3}}, Piece{{5, -3}, {c.back_x, -1.5f}, {c.back_x, 0}},
               Piece{{c.back_x, 0}, {10, 0}}, Piece{{10, 0}, {10, 10}}, Piece{{10, 10}, {0, 10}}, Piece{{0, 10}, {0, 0}}});
    const auto o = loop.filter();
    EXPECT_EQ(o.error, 0);
    EXPECT_EQ(o.changed, c.goes ? 1 : 0);
    EXPECT_EQ(o.count, c.goes ? 6 : int(loop.pts.size()));
    if (c.goes) {
      for (const auto& p : o.pts) EXPECT_GE(p[1], 0) << "nothing of the hairpin is left";
    }
  }
}

TEST(TrimLineFilters, SpikeAlongItsNeighbourGoes) {
  // After (0,0)-(6,0) the loop runs back to (4,0.05) and on again along the
  // piece before it: the middle piece is a spike lying along it.
  Loop loop({Piece{{0, 0}, {2, 0}, {4, 0}, {6, 0}}, Piece{{6, 0}, {4, 0.05f}}, Piece{{4, 0.05f}, {6, 0.1f}, {10, 0.1f}},
             Piece{{10, 0.1f}, {10, 10}}, Piece{{10, 10}, {0, 10}}, Piece{{0, 10}, {0, 0}}});
  const auto o = loop.filter();
  EXPECT_EQ(o.error, 0);
  EXPECT_EQ(o.changed, 1);
  EXPECT_LT(o.count, int(loop.pts.size()));
  // The way round never turns back by more than 90 degrees any more.
  for (int i = 1; i + 1 < o.count; ++i) {
    const float a[2] = {o.pts[i][0] - o.pts[i - 1][0], o.pts[i][1] - o.pts[i - 1][1]};
    const float b[2] = {o.pts[i + 1][0] - o.pts[i][0], o.pts[i + 1][1] - o.pts[i][1]};
    EXPECT_GE(a[0] * b[0] + a[1] * b[1], -1e-6f) << "at point " << i;
  }
}

TEST(TrimLineFilters, UntrimmedSidesAtRightAnglesStay) {
  std::vector<std::array<float, 3>> pts = {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 0, 0}};
  std::vector<float> u = {0, 1, 1, 1, 1, 0, 0, 0}, v = {0, 0, 0, 1, 1, 1, 1, 0};
  std::vector<int> ends = {2, 4, 6, 8}, flags(4, 0);
  const auto before = pts;
  int nsides = 4, error = -1;
  filter_untrimmed_surface_boundaries(0, 1, reinterpret_cast<float(*)[3]>(pts.data()), u.data(), v.data(), ends.data(),
                                      nsides, flags.data(), 8, error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(nsides, 4);
  EXPECT_EQ(pts, before);
  EXPECT_EQ(flags, std::vector<int>(4, 0));
  nsides = 0;
  filter_untrimmed_surface_boundaries(0, 1, reinterpret_cast<float(*)[3]>(pts.data()), u.data(), v.data(), ends.data(),
                                      nsides, flags.data(), 8, error);
  EXPECT_EQ(error, 1);
}
