// shxgen OUTDIR: writes the compiled shape fonts of the text-to-lines
// command, OUTDIR/txt.shx (the characters 32 to 126 and the degree,
// plus-minus and diameter shapes 256 to 258) and OUTDIR/hztxt.shx (a big
// font with a few two-byte characters). The glyphs are those of the
// stroke font of the view, at twice its grid (capitals 20 units high).
//
// Normal shape file: header text ending with byte 26; uint16 first and last
// shape number; uint16 shape count n; n index entries {uint16 number,
// uint16 length}; the definitions in index order, each a zero-terminated
// name and the shape bytes ending with 0. Shape 0 is the font description
// (name, above, below, modes).
//
// Big font: header text ending with byte 26; uint16 a, the length of the
// header block after it (entry count, range count, one range); the index of
// 8-byte entries {uint16 code, uint16 length, uint32 offset} a bytes after
// the field a; the font description right after the index; then the
// character definitions.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "graphics/text_fonts_glyphs.h"

namespace {

using Bytes = std::vector<unsigned char>;

constexpr int kAbove = 20;
constexpr int kBelow = 6;

const int kDir[16][2] = {{2, 0},  {2, 1},   {2, 2},   {1, 2},  {0, 2},   {-1, 2},
                         {-2, 2}, {-2, 1},  {-2, 0},  {-2, -1}, {-2, -2}, {-1, -2},
                         {0, -2}, {1, -2},  {2, -2},  {2, -1}};

void put16(Bytes& b, unsigned v) {
  b.push_back(v & 0xff);
  b.push_back((v >> 8) & 0xff);
}
void put32(Bytes& b, unsigned long v) {
  put16(b, v & 0xffff);
  put16(b, (v >> 16) & 0xffff);
}

// One displacement: a vector byte when it is one of the 16 directions at a
// length of 1 to 15, otherwise code 8 with its two signed bytes.
void displacement(Bytes& b, int dx, int dy) {
  if (dx == 0 && dy == 0) return;
  for (int d = 0; d < 16; ++d)
    for (int len = 1; len <= 15; ++len)
      if (kDir[d][0] * len == 2 * dx && kDir[d][1] * len == 2 * dy) {
        b.push_back(static_cast<unsigned char>(len << 4 | d));
        return;
      }
  while (dx != 0 || dy != 0) {
    const int sx = dx > 127 ? 127 : (dx < -128 ? -128 : dx);
    const int sy = dy > 127 ? 127 : (dy < -128 ? -128 : dy);
    b.push_back(8);
    b.push_back(static_cast<unsigned char>(static_cast<signed char>(sx)));
    b.push_back(static_cast<unsigned char>(static_cast<signed char>(sy)));
    dx -= sx;
    dy -= sy;
  }
}

struct Pt {
  int x, y, pen;
};

// Shape bytes of a glyph (empty name first, terminating 0 last).
Bytes shape_of(const std::vector<Pt>& pts, int advance) {
  Bytes b;
  b.push_back(0);  // empty name
  int x = 0, y = 0;
  bool stroke_start = true;
  for (const Pt& p : pts) {
    if (stroke_start) {
      b.push_back(2);
      displacement(b, p.x - x, p.y - y);
      b.push_back(1);
      stroke_start = false;
    } else {
      displacement(b, p.x - x, p.y - y);
    }
    x = p.x;
    y = p.y;
    if (p.pen == 2) stroke_start = true;
  }
  b.push_back(2);
  displacement(b, advance - x, -y);
  b.push_back(0);
  return b;
}

std::vector<Pt> points_of(const kv_glyphs::GlyphPoint* src, int count) {
  std::vector<Pt> out;
  for (int i = 0; i < count; ++i)
    out.push_back({int(std::lround(src[i].x * 2)), int(std::lround(src[i].y * 2)), src[i].pen});
  return out;
}

int advance_of(const std::vector<Pt>& pts) {
  int xmax = 10;
  for (const Pt& p : pts) xmax = p.x > xmax ? p.x : xmax;
  return xmax + 6;
}

struct Shape {
  unsigned number;
  Bytes bytes;
};

bool write_file(const std::string& path, const Bytes& b) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    std::fprintf(stderr, "shxgen: cannot write %s\n", path.c_str());
    return false;
  }
  const bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
  return std::fclose(f) == 0 && ok;
}

Bytes normal_font() {
  std::vector<Shape> shapes;
  Bytes desc;
  for (char c : std::string("KESTROVA TXT")) desc.push_back(static_cast<unsigned char>(c));
  desc.push_back(0);
  desc.push_back(kAbove);
  desc.push_back(kBelow);
  desc.push_back(0);
  desc.push_back(0);
  shapes.push_back({0, desc});
  std::vector<Shape> glyphs;
  for (const kv_glyphs::GlyphRun& r : kv_glyphs::STROKE_GLYPHS) {
    std::vector<Pt> pts = points_of(&kv_glyphs::STROKE_POINTS[r.first], r.count);
    const int adv = r.code == ' ' ? 16 : advance_of(pts);
    glyphs.push_back({unsigned(r.code), shape_of(pts, adv)});
  }
  for (const kv_glyphs::GlyphRun& r : kv_glyphs::SHAPE_EXTRA) {
    std::vector<Pt> pts = points_of(&kv_glyphs::SHAPE_EXTRA_POINTS[r.first], r.count);
    glyphs.push_back({unsigned(r.code), shape_of(pts, advance_of(pts))});
  }
  // Index in increasing shape number after the description.
  for (unsigned n = 1; n <= 258; ++n)
    for (const Shape& s : glyphs)
      if (s.number == n) shapes.push_back(s);

  Bytes b;
  for (char c : std::string("KESTROVA shapes 1.0\r\n")) b.push_back(static_cast<unsigned char>(c));
  b.push_back(26);
  put16(b, 0);
  put16(b, 258);
  put16(b, unsigned(shapes.size()));
  for (const Shape& s : shapes) {
    put16(b, s.number);
    put16(b, unsigned(s.bytes.size()));
  }
  for (const Shape& s : shapes) b.insert(b.end(), s.bytes.begin(), s.bytes.end());
  return b;
}

// Two-byte characters of the big font (GB2312 codes), drawn in a square of
// 20 units.
struct BigGlyph {
  unsigned code;
  std::vector<Pt> pts;
};

Bytes big_font() {
  const std::vector<BigGlyph> glyphs = {
      // ten: a cross
      {0xCAAE, {{0, 12, 1}, {20, 12, 2}, {10, 0, 1}, {10, 20, 3}}},
      // mouth: a box
      {0xBFDA, {{2, 2, 1}, {2, 16, 1}, {18, 16, 1}, {18, 2, 1}, {2, 2, 3}}},
      // sun: a box with a bar
      {0xC8D5, {{4, 0, 1}, {4, 20, 1}, {16, 20, 1}, {16, 0, 1}, {4, 0, 2}, {4, 10, 1}, {16, 10, 3}}},
      // middle: a box and a vertical stroke through it
      {0xD6D0, {{2, 6, 1}, {2, 16, 1}, {18, 16, 1}, {18, 6, 1}, {2, 6, 2}, {10, 0, 1}, {10, 20, 3}}},
  };
  Bytes desc;
  for (char c : std::string("KESTROVA HZ")) desc.push_back(static_cast<unsigned char>(c));
  desc.push_back(0);
  desc.push_back(kAbove);
  desc.push_back(kBelow);
  desc.push_back(0);
  desc.push_back(0);

  Bytes b;
  for (char c : std::string("KESTROVA bigfont 1.0\r\n")) b.push_back(static_cast<unsigned char>(c));
  b.push_back(26);
  const unsigned a = 8;  // entry count, range count, one range (start, end)
  put16(b, a);
  put16(b, unsigned(glyphs.size()));
  put16(b, 1);
  put16(b, 0x81);
  put16(b, 0xFE);
  const std::size_t index = b.size();
  std::vector<Bytes> defs;
  for (const BigGlyph& g : glyphs) defs.push_back(shape_of(g.pts, 24));
  std::size_t offset = index + 8 * glyphs.size() + desc.size();
  for (std::size_t k = 0; k < glyphs.size(); ++k) {
    put16(b, glyphs[k].code);
    put16(b, unsigned(defs[k].size()));
    put32(b, offset);
    offset += defs[k].size();
  }
  b.insert(b.end(), desc.begin(), desc.end());
  for (const Bytes& d : defs) b.insert(b.end(), d.begin(), d.end());
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: shxgen OUTDIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  if (!write_file(dir + "/txt.shx", normal_font())) return 1;
  if (!write_file(dir + "/hztxt.shx", big_font())) return 1;
  return 0;
}
