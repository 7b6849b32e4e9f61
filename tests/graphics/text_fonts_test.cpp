// Fonts: the bitmap and stroke glyph tables, the text scale and angle, and
// texts turned into model lines through shape font files written here.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "graphics/text_fonts.h"
#include "model/lines.h"
#include "model/parts.h"
#include "model/store.h"
#include "support/kvtest.h"

namespace {

using Bytes = std::vector<unsigned char>;

struct Seg {
  double ax, ay, bx, by;
};

std::vector<Seg> g_segs;
void collect(const double* a, const double* b, void*) { g_segs.push_back({a[0], a[1], b[0], b[1]}); }

void put16(Bytes& b, unsigned v) {
  b.push_back(v & 0xff);
  b.push_back(v >> 8 & 0xff);
}

// A normal shape file: description shape 0 with `above`, then the shapes.
Bytes normal_font(int above, const std::vector<std::pair<unsigned, Bytes>>& shapes) {
  std::vector<std::pair<unsigned, Bytes>> all;
  all.push_back({0, Bytes{'T', 0, static_cast<unsigned char>(above), 2, 0, 0}});
  for (const auto& s : shapes) {
    Bytes def{0};
    def.insert(def.end(), s.second.begin(), s.second.end());
    def.push_back(0);
    all.push_back({s.first, def});
  }
  Bytes b{'t', 'e', 's', 't', '\r', '\n', 26};
  put16(b, 0);
  put16(b, 300);
  put16(b, unsigned(all.size()));
  for (const auto& s : all) {
    put16(b, s.first);
    put16(b, unsigned(s.second.size()));
  }
  for (const auto& s : all) b.insert(b.end(), s.second.begin(), s.second.end());
  return b;
}

// A big font with the given two-byte characters.
Bytes big_font(int above, const std::vector<std::pair<unsigned, Bytes>>& chars) {
  Bytes b{'b', 'i', 'g', 26};
  put16(b, 4);  // header block: entry count and range count
  put16(b, unsigned(chars.size()));
  put16(b, 0);
  const Bytes desc{'H', 0, static_cast<unsigned char>(above), 2, 0, 0};
  std::size_t offset = b.size() + 8 * chars.size() + desc.size();
  std::vector<Bytes> defs;
  for (const auto& c : chars) {
    Bytes def{0};
    def.insert(def.end(), c.second.begin(), c.second.end());
    def.push_back(0);
    defs.push_back(def);
  }
  for (std::size_t k = 0; k < chars.size(); ++k) {
    put16(b, chars[k].first);
    put16(b, unsigned(defs[k].size()));
    put16(b, offset & 0xffff);
    put16(b, offset >> 16);
    offset += defs[k].size();
  }
  b.insert(b.end(), desc.begin(), desc.end());
  for (const Bytes& d : defs) b.insert(b.end(), d.begin(), d.end());
  return b;
}

void write_bytes(const std::string& path, const Bytes& b) {
  kvtest::write_file(path, std::string(b.begin(), b.end()));
}

// Installs the fonts under a private installation folder.
void install_fonts(const Bytes& txt, const Bytes* big) {
  const std::string root = kvtest::tmp_dir() + "/fonts";
  std::system(("mkdir -p " + root + "/English").c_str());
  write_bytes(root + "/English/txt.shx", txt);
  if (big) write_bytes(root + "/English/hztxt.shx", *big);
  setenv("KESTROVA_PATH", root.c_str(), 1);
  forget_shape_fonts();
}

std::vector<Seg> lines_of(const char* text, double x = 0, double y = 0, double height = 10,
                          double angle = 0, int centre = 0) {
  g_segs.clear();
  set_text_segment_sink(collect, nullptr);
  const double z = 0, unused = 0;
  EXPECT_EQ(text_to_lines(x, y, z, height, unused, angle, centre, text), 1);
  set_text_segment_sink(nullptr, nullptr);
  return g_segs;
}

void expect_segs(const std::vector<Seg>& got, const std::vector<Seg>& want, const char* what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t k = 0; k < got.size(); ++k) {
    EXPECT_NEAR(got[k].ax, want[k].ax, 1e-9) << what << " segment " << k;
    EXPECT_NEAR(got[k].ay, want[k].ay, 1e-9) << what << " segment " << k;
    EXPECT_NEAR(got[k].bx, want[k].bx, 1e-9) << what << " segment " << k;
    EXPECT_NEAR(got[k].by, want[k].by, 1e-9) << what << " segment " << k;
  }
}

// The test font (above 10, so height 10 draws at one model unit per vector
// unit):
//   A: up 2, right 2, pen up, down 2          -> advance 2
//   B: v/2, right 2, v*2, right 2              -> scale codes
//   C: push, right 2, pop, up 2                -> position stack
//   D: code 8 (-128, 0) pen up, code 9 pairs   -> signed bytes
//   E: code 14 skips code 8, then right 2      -> vertical-only command
//   F: five pushes, four pops; G: one push, two pops -> stack of four
//   '%', '5', '0', 'x' : right 1, 2, 3, 4
//   shapes 256, 257, 258 : up 1, 2, 3
Bytes test_font() {
  return normal_font(10, {
                             {'%', {0x10}},
                             {'0', {0x30}},
                             {'5', {0x20}},
                             {'A', {0x24, 0x20, 0x02, 0x2C}},
                             {'B', {3, 2, 0x20, 4, 2, 0x20}},
                             {'C', {5, 0x20, 6, 0x24}},
                             {'D', {2, 8, 0x80, 0x00, 1, 9, 1, 1, 2, 0, 0, 0}},
                             {'E', {14, 8, 5, 5, 0x20}},
                             {'F', {5, 0x10, 5, 0x10, 5, 0x10, 5, 0x10, 5, 0x10, 6, 6, 6, 6, 0x14}},
                             {'G', {5, 0x10, 6, 6, 0x14}},
                             {'x', {0x40}},
                             {256, {0x14}},
                             {257, {0x24}},
                             {258, {0x34}},
                         });
}

}  // namespace

TEST(TextFonts, BitmapGlyphsKeepTheClassicCapitalA) {
  const unsigned char a[13] = {0x00, 0x00, 0xC3, 0xC3, 0xC3, 0xC3, 0xFF,
                               0xC3, 0xC3, 0xC3, 0x66, 0x3C, 0x18};
  const unsigned char* g = bitmap_glyph('A');
  ASSERT_NE(g, nullptr);
  for (int r = 0; r < 13; ++r) EXPECT_EQ(g[r], a[r]) << "row " << r;
  EXPECT_NE(bitmap_glyph(32), nullptr);
  EXPECT_NE(bitmap_glyph(126), nullptr);
  EXPECT_EQ(bitmap_glyph(31), nullptr);
  EXPECT_EQ(bitmap_glyph(127), nullptr);
  // Every printable character but the space has pixels.
  for (int c = 33; c <= 126; ++c) {
    int bits = 0;
    for (int r = 0; r < 13; ++r) bits |= bitmap_glyph(c)[r];
    EXPECT_NE(bits, 0) << "character " << c;
  }
}

TEST(TextFonts, StrokeGlyphsOfTheQuotedCharacters) {
  struct Case {
    int code;
    std::vector<StrokePoint> points;
  };
  const Case cases[] = {
      {'A', {{0, 0, 1}, {0, 9, 1}, {1, 10, 1}, {4, 10, 1}, {5, 9, 1}, {5, 0, 2}, {0, 5, 1}, {5, 5, 3}}},
      {'1', {{0, 0, 1}, {5, 0, 2}, {2.5f, 0, 1}, {2.5f, 10, 2}, {2.5f, 10, 1}, {1, 8, 3}}},
      {'-', {{0, 5, 1}, {5, 5, 3}}},
      {'.', {{2, 0, 1}, {3, 0, 1}, {3, 1, 1}, {2, 1, 1}, {2, 0, 3}}},
      {'o', {{0, 1, 1}, {1, 0, 1}, {4, 0, 1}, {5, 1, 1}, {5, 5, 1}, {4, 6, 1}, {1, 6, 1}, {0, 5, 1}, {0, 1, 3}}},
      {'g', {{5, 1, 1}, {4, 0, 1}, {1, 0, 1}, {0, 1, 1}, {0, 5, 1}, {1, 6, 1}, {4, 6, 1}, {5, 5, 1},
             {5, 1, 1}, {5, -1, 1}, {4.3f, -2, 1}, {3, -3, 1}, {0, -3, 3}}},
  };
  for (const Case& c : cases) {
    const StrokePoint* p = nullptr;
    ASSERT_EQ(stroke_glyph(c.code, &p), int(c.points.size())) << char(c.code);
    for (std::size_t k = 0; k < c.points.size(); ++k) {
      EXPECT_EQ(p[k].x, c.points[k].x) << char(c.code) << " point " << k;
      EXPECT_EQ(p[k].y, c.points[k].y) << char(c.code) << " point " << k;
      EXPECT_EQ(p[k].pen, c.points[k].pen) << char(c.code) << " point " << k;
    }
  }
  // The percent sign spans x 0 to 10.
  const StrokePoint* p = nullptr;
  const int n = stroke_glyph('%', &p);
  float xmin = 1e9f, xmax = -1e9f;
  for (int k = 0; k < n; ++k) xmin = std::min(xmin, p[k].x), xmax = std::max(xmax, p[k].x);
  EXPECT_EQ(xmin, 0.0f);
  EXPECT_EQ(xmax, 10.0f);
  // Characters without a glyph, and the space that only advances.
  for (int c : {'"', '&', '\'', ',', ';', '?', '@', '{', '}'}) EXPECT_FALSE(stroke_glyph_exists(c)) << char(c);
  EXPECT_TRUE(stroke_glyph_exists(' '));
  EXPECT_EQ(stroke_glyph(' ', &p), 0);
  int glyphs = 0;
  for (int c = 0; c < 128; ++c) glyphs += stroke_glyph_exists(c) ? 1 : 0;
  EXPECT_EQ(glyphs, 86);
}

TEST(TextFonts, TextScaleAndDirection) {
  reset_text_state();
  EXPECT_EQ(text_scale(), 1.0f);
  const float h = 9.0f;
  set_text_height(h);
  EXPECT_FLOAT_EQ(text_scale(), 1.0f);
  const float left_x = -1, left_y = 0, up_x = 0, up_y = 1, other = 0.5f;
  set_text_direction(left_x, left_y);
  set_text_direction(left_x, left_y);
  EXPECT_EQ(text_angle(), 180.0f);
  set_text_direction(up_x, up_y);
  EXPECT_EQ(text_angle(), 90.0f);
  set_text_direction(other, other);
  EXPECT_EQ(text_angle(), 90.0f);
}

TEST(TextFonts, TextToLinesInterpretsTheShapeBytes) {
  install_fonts(test_font(), nullptr);
  expect_segs(lines_of("AA", 10, 20), {{10, 20, 10, 22}, {10, 22, 12, 22}, {12, 20, 12, 22}, {12, 22, 14, 22}},
              "vectors and the origin carried to the next character");
  expect_segs(lines_of("B"), {{0, 0, 1, 0}, {1, 0, 3, 0}}, "scale codes 3 and 4");
  expect_segs(lines_of("C"), {{0, 0, 2, 0}, {0, 0, 0, 2}}, "push and pop");
  expect_segs(lines_of("D"), {{-128, 0, -127, 1}, {-127, 1, -125, 1}}, "byte 0x80 is -128; code 9 pairs");
  expect_segs(lines_of("E"), {{0, 0, 2, 0}}, "code 14 skips the next command");
  expect_segs(lines_of("F"), {{0, 0, 1, 0}, {1, 0, 2, 0}, {2, 0, 3, 0}, {3, 0, 4, 0}, {4, 0, 5, 0}, {0, 0, 0, 1}},
              "a fifth push is ignored: four pops return to the start");
  expect_segs(lines_of("G"), {{0, 0, 1, 0}, {0, 0, 0, 1}}, "a pop of the empty stack does nothing");
  // Height scales by height / above; the angle turns about the origin.
  expect_segs(lines_of("A", 0, 0, 5), {{0, 0, 0, 1}, {0, 1, 1, 1}}, "half height");
  expect_segs(lines_of("A", 0, 0, 10, 90), {{0, 0, -2, 0}, {-2, 0, -2, 2}}, "turned by 90 degrees");
}

TEST(TextFonts, TextToLinesEscapesAndCentring) {
  install_fonts(test_font(), nullptr);
  expect_segs(lines_of("%%d"), {{0, 0, 0, 1}}, "degree sign, shape 256");
  expect_segs(lines_of("%%P"), {{0, 0, 0, 2}}, "plus-minus sign, shape 257");
  expect_segs(lines_of("%%c"), {{0, 0, 0, 3}}, "diameter sign, shape 258");
  expect_segs(lines_of("%%x"), {{0, 0, 4, 0}}, "another character after the escape");
  expect_segs(lines_of("A%%"), {{0, 0, 0, 2}, {0, 2, 2, 2}}, "two percent signs at the end");
  expect_segs(lines_of("50%"), {{0, 0, 2, 0}, {2, 0, 5, 0}, {5, 0, 6, 0}}, "a lone percent sign");
  expect_segs(lines_of("A?A"), {{0, 0, 0, 2}, {0, 2, 2, 2}, {2, 0, 2, 2}, {2, 2, 4, 2}},
              "a character without a shape takes no room");
  // Centred: the full advance width (4) is centred on the origin.
  expect_segs(lines_of("AA", 0, 0, 10, 0, 1), {{-2, 0, -2, 2}, {-2, 2, 0, 2}, {0, 0, 0, 2}, {0, 2, 2, 2}},
              "centred");
  const std::vector<Seg> turned = lines_of("AA", 0, 0, 10, 90, 1);
  ASSERT_EQ(turned.size(), 4u);
  EXPECT_NEAR(turned[0].ax, 0, 1e-9);
  EXPECT_NEAR(turned[0].ay, -2, 1e-9) << "centred along the text direction";
}

TEST(TextFonts, TextToLinesTwoByteCharactersFromTheBigFont) {
  const Bytes big = big_font(20, {{0xB0A1, {0x40}}, {0xD6D0, {0x44}}});
  install_fonts(test_font(), &big);
  const char text[] = {'A', char(0xD6), char(0xD0), char(0xB0), char(0xA1), 0};
  expect_segs(lines_of(text), {{0, 0, 0, 2}, {0, 2, 2, 2}, {2, 0, 2, 2}, {2, 2, 4, 2}}, "two-byte characters");
  const char lone[] = {char(0xD6), 'A', 0};
  expect_segs(lines_of(lone), {{0, 0, 0, 2}, {0, 2, 2, 2}}, "a lead byte without its second byte");
}

TEST(TextFonts, TextToLinesMissingAndDamagedFonts) {
  setenv("KESTROVA_PATH", (kvtest::tmp_dir() + "/nowhere").c_str(), 1);
  forget_shape_fonts();
  EXPECT_TRUE(lines_of("AB%%d").empty()) << "a missing font draws nothing";

  // An index entry whose length runs past the end of the file.
  Bytes damaged = test_font();
  const std::size_t index = 7 + 6;
  damaged[index + 4 * 4 + 2] = 0xff;  // length of the fourth entry ('A')
  damaged[index + 4 * 4 + 3] = 0xff;
  install_fonts(damaged, nullptr);
  EXPECT_TRUE(lines_of("A").empty());
  expect_segs(lines_of("x"), {}, "entries after the damaged one are not reached");

  // A big font whose offset points outside the file.
  Bytes big = big_font(20, {{0xB0A1, {0x40}}});
  big[4 + 2 + 4 + 4] = 0xff;  // the offset of the entry
  big[4 + 2 + 4 + 5] = 0x7f;
  install_fonts(test_font(), &big);
  const char two[] = {char(0xB0), char(0xA1), 0};
  EXPECT_TRUE(lines_of(two).empty());
}

TEST(TextFonts, TextToLinesTakesAtMost263Characters) {
  install_fonts(test_font(), nullptr);
  const std::string text(400, 'A');
  EXPECT_EQ(lines_of(text.c_str()).size(), std::size_t(2 * TEXT_TO_LINES_MAX));
}

TEST(TextFonts, ShippedFontsBecomeModelLines) {
  setenv("KESTROVA_PATH", kvtest::install_dir().c_str(), 1);
  forget_shape_fonts();
  set_model_workspace_values();
  ASSERT_GE(add_part("TEXT"), 1);
  CURPART = 1;
  const double x = 100, y = 50, z = 0, height = 20, unused = 0, angle = 0;
  const int centre = 0;
  const int before = NLINE;
  EXPECT_EQ(text_to_lines(x, y, z, height, unused, angle, centre, "A1%%d"), 1);
  const int added = NLINE - before;
  // A is 8 points in 2 strokes (6 segments), 1 is 3 strokes of 2 points,
  // the degree sign a closed run of 5 points.
  EXPECT_EQ(added, 6 + 3 + 4);
  float xmin = 1e9f, xmax = -1e9f, ymax = -1e9f;
  for (int l = before + 1; l <= NLINE; ++l) {
    EXPECT_EQ(IMOD1000(LINEPK[l]), 1);
    const int last = IDIV1000(LINEPK[l]);
    const int first = IDIV1000(LINEPK[l - 1]) + 1;
    EXPECT_EQ(last - first + 1, 2);
    for (int k = first; k <= last; ++k) {
      xmin = std::min(xmin, LINEXYZ[k][0]);
      xmax = std::max(xmax, LINEXYZ[k][0]);
      ymax = std::max(ymax, LINEXYZ[k][1]);
      EXPECT_EQ(LINEXYZ[k][2], 0.0f);
    }
  }
  EXPECT_FLOAT_EQ(xmin, 100.0f);
  EXPECT_FLOAT_EQ(ymax, 70.0f) << "capitals as high as the text";
  const char hz[] = {char(0xD6), char(0xD0), 0};
  const int before_hz = NLINE;
  text_to_lines(x, y, z, height, unused, angle, centre, hz);
  EXPECT_EQ(NLINE - before_hz, 5) << "the big-font character";
}
