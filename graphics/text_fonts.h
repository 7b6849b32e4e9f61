// Text in the view: the 8 x 13 bitmap font (labels and overlay texts that
// keep their size at any zoom), the stroke font of plot titles (one display
// list per character, scaled and rotated with the drawing) and the
// conversion of texts into model lines through the compiled shape fonts
// "txt.shx" and "hztxt.shx" of the installation folder.
#pragma once

// ---- Bitmap font --------------------------------------------------------
// 13 bytes per glyph, one per pixel row from the bottom row up, the leftmost
// pixel in the top bit; glyph origin (0, 2), advance 10 pixels.
constexpr int BITMAP_GLYPH_ROWS = 13;
constexpr int BITMAP_FIRST_CODE = 32;
constexpr int BITMAP_LAST_CODE = 126;
// The rows of the glyph of `code` (32..126), null for any other code.
const unsigned char* bitmap_glyph(int code);
// Base of the block of 128 display lists of the bitmap font (0 before
// build_bitmap_font has run).
unsigned int bitmap_font_base();

void build_bitmap_font();
void draw_bitmap_text(const char* s);
void draw_text_2d(const float& x, const float& y, const char* s);
void draw_text_2d_v(float x, float y, const char* s);
void draw_text_at_pen(const char* s);
void draw_text_at_point(const float* p, const char* s);
void draw_char_at_pen(const int& c);
void draw_char_at_pen2(const int& c);
void draw_char_coloured(const float* p, const int& c, const int& n);

// ---- Stroke font --------------------------------------------------------
// A glyph is a run of points on a grid whose capitals span y 0..10 and x
// 0..5; pen 1 draws to the point, pen 2 ends the stroke at it, pen 3 ends
// the glyph at it.
struct StrokePoint {
  float x, y;
  int pen;
};
constexpr int STROKE_FONT_LIST_BASE = 300000;
// The points of the stroke glyph of `code` and their count; 0 (and null)
// for a character without a glyph. The space has a glyph without points.
int stroke_glyph(int code, const StrokePoint** points);
bool stroke_glyph_exists(int code);

void build_stroke_font();
void set_text_height(const float& h);
void draw_stroke_text(const float& x, const float& y, const char* t);
void draw_stroke_chars(const char* t);
void set_text_direction(const float& dx, const float& dy);
// Plot viewport in pixels: x, y from the top, width, height.
void draw_plot_text(const float& px, const float& py, const char* t, const int* viewport);
void draw_plot_text_scaled(const float& px, const float& py, const char* t, const int* viewport);
// Text scale (1 at start, h/9 after set_text_height) and text angle in
// degrees (0 at start).
float text_scale();
float text_angle();
void reset_text_state();

// ---- Texts as model lines -----------------------------------------------
constexpr int TEXT_TO_LINES_MAX = 263;  // characters of one request
// Turns `text` into two-point model lines of the current part at z = 0:
// origin (x, y), character height, angle in degrees, centre 1 centres the
// text on the origin. `unused` and z are not read. Returns 1.
int text_to_lines(const double& x, const double& y, const double& z, const double& height,
                  const double& unused, const double& angle, const int& centre,
                  const char* text);
// The shape fonts are read once and kept; this forgets them so that the
// next text reads the files again (after KESTROVA_PATH changed).
void forget_shape_fonts();
// Where text_to_lines puts its segments: null (the default) adds model
// lines; a sink receives the two end points of every segment instead.
using TextSegmentSink = void (*)(const double* a, const double* b, void* data);
void set_text_segment_sink(TextSegmentSink sink, void* data);

void font_stub();
