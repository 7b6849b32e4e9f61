// Text in the view and texts as model lines (see the header).
#include "graphics/text_fonts.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/neighbours.h"
#include "graphics/primitives.h"
#include "graphics/structures.h"
#include "graphics/text_fonts_glyphs.h"
#include "graphics/view_state.h"
#include "model/lines.h"
#include "model/store.h"

namespace {

GLuint g_bitmap_base = 0;
bool g_stroke_built = false;
float g_text_scale = 1.0f;
float g_text_angle = 0.0f;

// Stroke glyph of each code 0..127: index into STROKE_GLYPHS, -1 none.
struct StrokeIndex {
  int slot[128];
  StrokeIndex() {
    for (int& s : slot) s = -1;
    const int n = int(sizeof kv_glyphs::STROKE_GLYPHS / sizeof kv_glyphs::STROKE_GLYPHS[0]);
    for (int i = 0; i < n; ++i) {
      const int c = kv_glyphs::STROKE_GLYPHS[i].code;
      if (c >= 0 && c < 128) slot[c] = i;
    }
  }
};
const StrokeIndex& stroke_index() {
  static const StrokeIndex index;
  return index;
}

// Bytes of s that have a glyph in a font of codes below 128 (the list block
// holds 128 lists: a byte from 128 on would call a list of someone else).
std::string font_bytes(const char* s) {
  std::string out;
  for (const char* p = s; *p; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (c > 0 && c < 128) out.push_back(char(c));
  }
  return out;
}

}  // namespace

// ---- Bitmap font ----------------------------------------------------------

const unsigned char* bitmap_glyph(int code) {
  if (code < BITMAP_FIRST_CODE || code > BITMAP_LAST_CODE) return nullptr;
  return kv_glyphs::BITMAP_ROWS[code - BITMAP_FIRST_CODE];
}

unsigned int bitmap_font_base() { return g_bitmap_base; }

void build_bitmap_font() {
  if (!gfx_gl_ready()) return;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  g_bitmap_base = glGenLists(128);
  if (g_bitmap_base == 0) return;
  for (int c = BITMAP_FIRST_CODE; c <= BITMAP_LAST_CODE; ++c) {
    glNewList(g_bitmap_base + c, GL_COMPILE);
    glBitmap(8, 13, 0.0f, 2.0f, 10.0f, 0.0f, bitmap_glyph(c));
    glEndList();
  }
}

void draw_bitmap_text(const char* s) {
  if (!s || g_bitmap_base == 0 || !gfx_gl_ready()) return;
  const std::string bytes = font_bytes(s);
  if (bytes.empty()) return;
  glPushAttrib(GL_LIST_BIT);
  glListBase(g_bitmap_base);
  glCallLists(GLsizei(bytes.size()), GL_UNSIGNED_BYTE, bytes.data());
  glPopAttrib();
}

void draw_text_2d(const float& x, const float& y, const char* s) {
  if (gfx_gl_ready()) glRasterPos2f(x, y);
  draw_bitmap_text(s);
}

void draw_text_2d_v(float x, float y, const char* s) { draw_text_2d(x, y, s); }

void draw_text_at_pen(const char* s) {
  end_primitive_text();
  if (gfx_gl_ready()) glRasterPos3fv(PENXYZ);
  draw_bitmap_text(s);
}

void draw_text_at_point(const float* p, const char* s) {
  end_primitive_text();
  if (p && gfx_gl_ready()) glRasterPos3fv(p);
  draw_bitmap_text(s);
}

namespace {
void draw_one_char(int c) {
  const char s[2] = {char(c), 0};
  if (c > 0 && c < 128) draw_bitmap_text(s);
}
}  // namespace

void draw_char_at_pen(const int& c) {
  if (gfx_gl_ready()) glRasterPos3fv(PENXYZ);
  draw_one_char(c);
}

void draw_char_at_pen2(const int& c) { draw_char_at_pen(c); }

void draw_char_coloured(const float* p, const int& c, const int& n) {
  set_text_colour(n);
  if (p && gfx_gl_ready()) glRasterPos3fv(p);
  draw_one_char(c);
}

// ---- Stroke font ----------------------------------------------------------

int stroke_glyph(int code, const StrokePoint** points) {
  if (points) *points = nullptr;
  if (code < 0 || code >= 128) return 0;
  const int slot = stroke_index().slot[code];
  if (slot < 0) return 0;
  const kv_glyphs::GlyphRun& run = kv_glyphs::STROKE_GLYPHS[slot];
  static_assert(sizeof(StrokePoint) == sizeof(kv_glyphs::GlyphPoint));
  if (points && run.count > 0)
    *points = reinterpret_cast<const StrokePoint*>(&kv_glyphs::STROKE_POINTS[run.first]);
  return run.count;
}

bool stroke_glyph_exists(int code) {
  return code >= 0 && code < 128 && stroke_index().slot[code] >= 0;
}

void build_stroke_font() {
  if (!gfx_gl_ready()) return;
  for (const kv_glyphs::GlyphRun& run : kv_glyphs::STROKE_GLYPHS) {
    glNewList(STROKE_FONT_LIST_BASE + run.code, GL_COMPILE);
    if (run.count > 0) {
      glLineWidth(2.0f);
      glBegin(GL_LINE_STRIP);
      for (int i = 0; i < run.count; ++i) {
        const kv_glyphs::GlyphPoint& p = kv_glyphs::STROKE_POINTS[run.first + i];
        glVertex2f(p.x, p.y);
        if (p.pen == 2) {
          glEnd();
          glBegin(GL_LINE_STRIP);
        }
      }
      glEnd();
      glLineWidth(1.0f);
    }
    glTranslatef(8.0f, 0.0f, 0.0f);
    glEndList();
  }
  g_stroke_built = true;
}

void set_text_height(const float& h) { g_text_scale = h / 9.0f; }

float text_scale() { return g_text_scale; }
float text_angle() { return g_text_angle; }
void reset_text_state() {
  g_text_scale = 1.0f;
  g_text_angle = 0.0f;
}

void draw_stroke_text(const float& x, const float& y, const char* t) {
  if (!t || !gfx_gl_ready()) return;
  glPushMatrix();
  glTranslatef(x, y, 0.0f);
  const float k = g_text_scale / 50.0f;
  glScalef(k, k, k);
  for (const char* p = t; *p; ++p) {
    const int c = static_cast<signed char>(*p);
    if (stroke_glyph_exists(c) && glIsList(STROKE_FONT_LIST_BASE + c))
      glCallList(STROKE_FONT_LIST_BASE + c);
  }
  glPopMatrix();
}

void draw_stroke_chars(const char* t) {
  if (!t || !gfx_gl_ready()) return;
  const std::string bytes = font_bytes(t);
  if (bytes.empty()) return;
  glPushAttrib(GL_LIST_BIT);
  glListBase(STROKE_FONT_LIST_BASE);
  glCallLists(GLsizei(bytes.size()), GL_UNSIGNED_BYTE, bytes.data());
  glPopAttrib();
}

void set_text_direction(const float& dx, const float& dy) {
  if (dx == -1.0f && dy == 0.0f)
    g_text_angle += 90.0f;
  else if (dx == 0.0f && dy == 1.0f)
    g_text_angle -= 90.0f;
}

namespace {

void plot_text(const float& px, const float& py, const char* t, const int* viewport,
               bool scaled) {
  if (!t || !gfx_gl_ready()) return;
  const float W = WINPIXW[0] > 0 ? float(WINPIXW[0]) : 1.0f;
  const float H = WINPIXW[1] > 0 ? float(WINPIXW[1]) : 1.0f;
  glPushAttrib(GL_VIEWPORT_BIT | GL_ACCUM_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_PIXEL_MODE_BIT |
               GL_LINE_BIT);
  glDisable(GL_LINE_STIPPLE);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0.0, W, 0.0, H, -1.0, 1.0);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  float x = W * px, y = H * py;
  if (viewport && plot_layout_active()) {
    x = float(viewport[2]) * px + float(viewport[0]);
    y = float(viewport[3]) * py + H - float(viewport[3]) - float(viewport[1]);
  }
  glTranslatef(x, y, 0.0f);
  if (scaled) glScalef(g_text_scale, g_text_scale, g_text_scale);
  glRotatef(g_text_angle, 0.0f, 0.0f, 1.0f);
  draw_stroke_chars(t);
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glPopAttrib();
}

}  // namespace

void draw_plot_text(const float& px, const float& py, const char* t, const int* viewport) {
  plot_text(px, py, t, viewport, false);
}

void draw_plot_text_scaled(const float& px, const float& py, const char* t,
                           const int* viewport) {
  plot_text(px, py, t, viewport, true);
}

void font_stub() {}

// ---- Shape fonts ----------------------------------------------------------

namespace {

// A shape font file held in memory. Every offset and length read from the
// file is checked against its size before it is used.
struct ShapeFile {
  std::string path;
  bool loaded = false;
  std::vector<unsigned char> bytes;
  int above = 0;  // height of the capitals in vector units (0: unusable)
};

ShapeFile g_txt, g_big;
TextSegmentSink g_sink = nullptr;
void* g_sink_data = nullptr;

unsigned u16(const std::vector<unsigned char>& b, std::size_t at) {
  return unsigned(b[at]) | unsigned(b[at + 1]) << 8;
}
unsigned long u32(const std::vector<unsigned char>& b, std::size_t at) {
  return u16(b, at) | (unsigned long)u16(b, at + 2) << 16;
}

// Position after the header text's terminating byte 26; npos without one.
std::size_t after_header(const std::vector<unsigned char>& b) {
  for (std::size_t i = 0; i < b.size(); ++i)
    if (b[i] == 26) return i + 1;
  return std::string::npos;
}

std::string font_path(const char* name) {
  const char* root = std::getenv("KESTROVA_PATH");
  if (root && *root) return std::string(root) + "/English/" + name;
  return name;
}

// Normal font: the definition of `shape` (offset of its first byte and its
// length); false when it is missing or lies outside the file.
bool find_txt_shape(const std::vector<unsigned char>& b, unsigned shape, std::size_t& at,
                    std::size_t& length) {
  std::size_t p = after_header(b);
  if (p == std::string::npos || p + 6 > b.size()) return false;
  p += 4;
  const unsigned n = u16(b, p);
  p += 2;
  const std::size_t index = p;
  const std::size_t data = index + 4 * std::size_t(n);
  if (data > b.size()) return false;
  std::size_t offset = 0;
  for (unsigned k = 0; k < n; ++k) {
    const unsigned number = u16(b, index + 4 * k);
    const unsigned len = u16(b, index + 4 * k + 2);
    if (number == shape) {
      at = data + offset;
      length = len;
      return at < b.size() && length <= b.size() - at;
    }
    offset += len;
  }
  return false;
}

// Big font: the definition of character `code`.
bool find_big_shape(const std::vector<unsigned char>& b, unsigned code, std::size_t& at,
                    std::size_t& length) {
  std::size_t p = after_header(b);
  if (p == std::string::npos || p + 4 > b.size()) return false;
  const unsigned a = u16(b, p);
  const unsigned m = u16(b, p + 2);
  const std::size_t index = p + 2 + a;
  if (index > b.size() || 8 * std::size_t(m) > b.size() - index) return false;
  for (unsigned k = 0; k < m; ++k) {
    const std::size_t e = index + 8 * std::size_t(k);
    if (u16(b, e) != code) continue;
    at = u32(b, e + 4);
    length = u16(b, e + 2);
    return at < b.size() && length <= b.size() - at;
  }
  return false;
}

// The "above" byte of a font description starting at `at` (name, then
// above); 0 when it cannot be read.
int description_above(const std::vector<unsigned char>& b, std::size_t at, std::size_t end) {
  while (at < end && b[at] != 0) ++at;
  return at + 1 < end ? b[at + 1] : 0;
}

void load(ShapeFile& f, const char* name, bool big) {
  const std::string path = font_path(name);
  if (f.loaded && f.path == path) return;
  f = ShapeFile();
  f.path = path;
  f.loaded = true;
  FILE* fp = std::fopen(path.c_str(), "rb");
  if (!fp) return;
  unsigned char buf[65536];
  std::size_t got;
  while ((got = std::fread(buf, 1, sizeof buf, fp)) > 0) {
    f.bytes.insert(f.bytes.end(), buf, buf + got);
    if (f.bytes.size() > (64u << 20)) break;  // no shape font is this large
  }
  std::fclose(fp);
  if (!big) {
    std::size_t at = 0, length = 0;
    if (find_txt_shape(f.bytes, 0, at, length)) f.above = description_above(f.bytes, at, at + length);
  } else {
    std::size_t p = after_header(f.bytes);
    if (p != std::string::npos && p + 4 <= f.bytes.size()) {
      const std::size_t index = p + 2 + u16(f.bytes, p);
      const std::size_t desc = index + 8 * std::size_t(u16(f.bytes, p + 2));
      if (desc < f.bytes.size()) f.above = description_above(f.bytes, desc, f.bytes.size());
    }
  }
}

// Number of argument bytes of the command at b[i] (for the skip of code 14
// and the commands that are not interpreted), bounded by `end`.
std::size_t argument_bytes(const std::vector<unsigned char>& b, std::size_t i, std::size_t end,
                           bool big) {
  const unsigned char c = b[i];
  std::size_t j = i + 1;
  switch (c) {
    case 3:
    case 4:
      return 1;
    case 7:
      return big ? 2 : 1;
    case 8:
      return 2;
    case 9:
      while (j + 1 < end && !(b[j] == 0 && b[j + 1] == 0)) j += 2;
      return (j + 2 <= end ? j + 2 : end) - (i + 1);
    case 10:
      return 2;
    case 11:
      return 5;
    case 12:
      return 3;
    case 13:
      while (j + 1 < end && !(b[j] == 0 && b[j + 1] == 0)) j += 3;
      return (j + 2 <= end ? j + 2 : end) - (i + 1);
    default:
      return 0;
  }
}

struct Walker {
  bool draw;        // false: the measuring pass
  double ox, oy;    // origin of the character
  double cosa, sina;
  double height;
  double xmin = 1e10, xmax = -1e10;
};

constexpr double kDir[16][2] = {{1, 0},  {1, 0.5},   {1, 1},   {0.5, 1}, {0, 1},   {-0.5, 1},
                                {-1, 1}, {-1, 0.5},  {-1, 0},  {-1, -0.5}, {-1, -1}, {-0.5, -1},
                                {0, -1}, {0.5, -1},  {1, -1},  {1, -0.5}};

void emit(const double* a, const double* b) {
  if (g_sink) {
    g_sink(a, b, g_sink_data);
    return;
  }
  const float pts[6] = {float(a[0]), float(a[1]), 0.0f, float(b[0]), float(b[1]), 0.0f};
  add_line(CURPART, 2, pts, 0);
}

// Draws (or measures) one shape of `f` whose definition is at..at+length.
void walk_shape(const ShapeFile& f, bool big, std::size_t at, std::size_t length, Walker& w) {
  const std::vector<unsigned char>& b = f.bytes;
  const double scale = w.height / f.above;
  double v = 1.0;
  bool down = true;
  double px = 0, py = 0;
  double stack[4][2];
  int depth = 0;
  const std::size_t end = at + length;
  std::size_t i = at + 1;  // the empty name's terminator
  auto to_model = [&](double x, double y, double* out) {
    if (w.draw) {
      out[0] = w.ox + scale * (x * w.cosa - y * w.sina);
      out[1] = w.oy + scale * (x * w.sina + y * w.cosa);
    } else {
      out[0] = w.ox + scale * x;
      out[1] = w.oy + scale * y;
    }
  };
  auto move = [&](double dx, double dy) {
    const double nx = px + dx, ny = py + dy;
    if (w.draw) {
      if (down) {
        double a[2], c[2];
        to_model(px, py, a);
        to_model(nx, ny, c);
        emit(a, c);
      }
    } else {
      const double x = w.ox + scale * nx;
      if (x < w.xmin) w.xmin = x;
      if (x > w.xmax) w.xmax = x;
    }
    px = nx;
    py = ny;
  };
  auto sbyte = [&](std::size_t k) { return double(static_cast<signed char>(b[k])); };
  while (i < end && b[i] != 0) {
    const unsigned char c = b[i];
    if (c >= 16) {
      const double len = c >> 4;
      const int d = c & 15;
      move(v * len * kDir[d][0], v * len * kDir[d][1]);
      ++i;
      continue;
    }
    switch (c) {
      case 1:
        down = true;
        ++i;
        break;
      case 2:
        down = false;
        ++i;
        break;
      case 3:
        if (i + 1 < end && b[i + 1] != 0) v /= b[i + 1];
        i += 2;
        break;
      case 4:
        if (i + 1 < end) v *= b[i + 1];
        i += 2;
        break;
      case 5:
        if (depth < 4) {
          stack[depth][0] = px;
          stack[depth][1] = py;
          ++depth;
        }
        ++i;
        break;
      case 6:
        if (depth > 0) {
          --depth;
          const bool was = down;
          down = false;
          move(stack[depth][0] - px, stack[depth][1] - py);
          down = was;
        }
        ++i;
        break;
      case 8:
        if (i + 2 < end) move(v * sbyte(i + 1), v * sbyte(i + 2));
        i += 3;
        break;
      case 9:
        i += 1;
        while (i + 1 < end && !(b[i] == 0 && b[i + 1] == 0)) {
          move(v * sbyte(i), v * sbyte(i + 1));
          i += 2;
        }
        i += 2;
        break;
      case 14:
        ++i;
        if (i < end) i += 1 + argument_bytes(b, i, end, big);
        break;
      default:  // subshapes and arcs are not drawn; their arguments are passed over
        i += 1 + argument_bytes(b, i, end, big);
        break;
    }
  }
  // The last position reached, drawn or not, is the next character's origin
  // (the measuring pass advances along x only).
  if (w.draw) {
    const double ex = scale * (px * w.cosa - py * w.sina);
    const double ey = scale * (px * w.sina + py * w.cosa);
    w.ox += ex;
    w.oy += ey;
  } else {
    w.ox += scale * px;
  }
}

// One character: normal code c (0..255) or a big-font code.
void walk_char(unsigned code, bool big, Walker& w) {
  const ShapeFile& f = big ? g_big : g_txt;
  if (f.above <= 0) return;
  std::size_t at = 0, length = 0;
  const unsigned shape = big ? code : (code < 127 ? code : code + 129);
  const bool found = big ? find_big_shape(f.bytes, shape, at, length)
                         : find_txt_shape(f.bytes, shape, at, length);
  if (!found) return;
  walk_shape(f, big, at, length, w);
}

void walk_text(const std::string& t, Walker& w) {
  const std::size_t n = t.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned char c = static_cast<unsigned char>(t[i]);
    if (c == '%' && i + 1 < n && t[i + 1] == '%') {
      if (i + 2 >= n) break;  // two percent signs at the end draw nothing
      const char e = t[i + 2];
      unsigned code = static_cast<unsigned char>(e);
      if (e == 'c' || e == 'C') code = 129;
      if (e == 'd' || e == 'D') code = 127;
      if (e == 'p' || e == 'P') code = 128;
      walk_char(code, false, w);
      i += 3;
      continue;
    }
    if (c & 0x80) {
      if (i + 1 < n && static_cast<unsigned char>(t[i + 1]) > 128) {
        walk_char(unsigned(c) * 256 + static_cast<unsigned char>(t[i + 1]), true, w);
        i += 2;
      } else {
        ++i;  // a lead byte without its second byte is passed over alone
      }
      continue;
    }
    walk_char(c, false, w);
    ++i;
  }
}

}  // namespace

void forget_shape_fonts() {
  g_txt = ShapeFile();
  g_big = ShapeFile();
}

void set_text_segment_sink(TextSegmentSink sink, void* data) {
  g_sink = sink;
  g_sink_data = data;
}

int text_to_lines(const double& x, const double& y, const double&, const double& height,
                  const double&, const double& angle, const int& centre, const char* text) {
  if (!text) return 1;
  load(g_txt, "txt.shx", false);
  load(g_big, "hztxt.shx", true);
  // At most TEXT_TO_LINES_MAX characters are taken; the rest is left out.
  const std::string t(text, strnlen(text, TEXT_TO_LINES_MAX));
  const double a = angle * 3.14159265358979323846 / 180.0;
  Walker w;
  w.cosa = std::cos(a);
  w.sina = std::sin(a);
  w.height = height;
  double ox = x, oy = y;
  if (centre == 1) {
    Walker m = w;
    m.draw = false;
    m.ox = x;
    m.oy = y;
    walk_text(t, m);
    const double half = (m.xmax - m.xmin) / 2.0;
    ox = x - half * w.cosa;
    oy = y - half * w.sina;
  }
  w.draw = true;
  w.ox = ox;
  w.oy = oy;
  walk_text(t, w);
  return 1;
}
