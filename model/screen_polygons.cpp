#include "model/screen_polygons.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "base/messages.h"
#include "base/picks.h"
#include "base/questions.h"
#include "base/view.h"
#include "edit/freehand_pick.h"
#include "graphics/graphics.h"
#include "model/kernel_units.h"
#include "model/kernel_utils.h"
#include "model/picking.h"
#include "model/store.h"

float POLYXY[POLY_MAX + 1][2];
int NPOLY = 0;

// The triad drawing (graphics layer).
void DRAWTRIAD(const float* origin, const float* directions);

namespace {

constexpr int MSG_WINDOW_PROMPT1 = 101100;
constexpr int MSG_WINDOW_PROMPT2 = 102503;
constexpr int MSG_NO_AREA = 102504;
constexpr int TRIAD_COLOUR_SLOT = 1527;
constexpr int SESSION_FIELD = 12;

inline float along_x(const float* p) {
  return VIEWAXES[0][0] * p[0] + VIEWAXES[0][1] * p[1] + VIEWAXES[0][2] * p[2];
}
inline float along_y(const float* p) {
  return VIEWAXES[1][0] * p[0] + VIEWAXES[1][1] * p[1] + VIEWAXES[1][2] * p[2];
}

void sub(const float* a, const float* b, float* out) {
  for (int k = 0; k < 3; ++k) out[k] = a[k] - b[k];
}

// One field of a session record: blank is 0, as a formatted read gives.
bool parse_field(const char* text, int len, float& value) {
  char buf[SESSION_FIELD + 1];
  int n = 0;
  for (int i = 0; i < len; ++i) {
    char c = text[i];
    if (c == '\n' || c == '\r') break;
    if (c == ' ' || c == '\t') continue;
    if (c == 'd' || c == 'D') c = 'E';
    buf[n++] = c;
  }
  buf[n] = 0;
  if (n == 0) {
    value = 0.0f;
    return true;
  }
  char* end = nullptr;
  const double v = std::strtod(buf, &end);
  if (end != buf + n || !std::isfinite(v)) return false;
  value = float(v);
  return true;
}

}  // namespace

// ---- Polygons -------------------------------------------------------------

void PICKPOLYGON(int& mode) {
  static int corners[2 * POLYLINE_ROW];
  int status = 0, count = 0;
  if (mode == 2)
    pick_freehand_polygon(corners, status, count);
  else
    pick_screen_polyline(corners, status, count);
  if (status == PICK_ABORTED || count <= 0) {
    mode = -1;
    return;
  }
  if (count > POLY_MAX) count = POLY_MAX;
  for (int k = 0; k < count; ++k) {
    float px = float(corners[k]), py = float(corners[POLYLINE_ROW + k]);
    pixel_to_view(px, py, POLYXY[k + 1][0], POLYXY[k + 1][1]);
  }
  NPOLY = count;
  mode = 1;
}

// Crossings of the ray from (a, c) to the left. An edge counts when one of
// its corners lies above the ray's height and the other does not, so a
// corner on the ray counts once where the outline passes through it and
// twice or not at all where it only touches.
int point_in_screen_polygon(float a, float c) {
  const int n = NPOLY < POLY_MAX ? NPOLY : POLY_MAX;
  if (n <= 0) return -1;
  bool inside = false;
  for (int k = 1; k <= n; ++k) {
    const int k1 = k == n ? 1 : k + 1;
    const double xk = POLYXY[k][0], yk = POLYXY[k][1];
    const double xn = POLYXY[k1][0], yn = POLYXY[k1][1];
    if ((yk > c) == (yn > c)) continue;
    const double x = xk + (double(c) - yk) * (xn - xk) / (yn - yk);
    if (x <= a) inside = !inside;
  }
  return inside ? 1 : -1;
}

void INPOLYGON(const float (*xyz)[3], const int& i, int& result) {
  result = point_in_screen_polygon(along_x(xyz[i]), along_y(xyz[i]));
}

void PTNEARXY(const float& x, const float& y, const float& tolerance, const float (*xyz)[3],
              const int& i, int& result) {
  const float dx = along_x(xyz[i]) - x, dy = along_y(xyz[i]) - y;
  result = std::sqrt(dx * dx + dy * dy) <= tolerance ? 1 : -1;
}

// ---- Screen rectangles ----------------------------------------------------

int read_session_rect(std::FILE* file, float* values) {
  if (!file) return -1;
  char line[256];
  if (!std::fgets(line, sizeof line, file)) return -1;
  int len = int(std::strlen(line));
  if (len > 0 && line[len - 1] != '\n' && !std::feof(file)) {
    // An over-long record: the rest of it is passed over.
    int c;
    while ((c = std::fgetc(file)) != EOF && c != '\n') {
    }
  }
  while (len > 0 && (line[len - 1] == '\n' || line[len - 1] == '\r')) line[--len] = 0;
  for (int k = 0; k < 4; ++k) {
    const int start = k * SESSION_FIELD;
    const int flen = start >= len ? 0 : (len - start < SESSION_FIELD ? len - start : SESSION_FIELD);
    if (!parse_field(line + (start < len ? start : len), flen, values[k])) return 0;
  }
  return 1;
}

void PICKWINDOW(float& xmin, float& xmax, float& ymin, float& ymax, int& status) {
  xmin = ymin = 100000.0f;
  xmax = ymax = -100000.0f;
  status = -1;
  bool replayed = false;
  while (SESPLAY == 1) {
    float v[4];
    const int r = read_session_rect(unit_stream(LUNSES), v);
    if (r == 1) {
      xmin = v[0];
      xmax = v[1];
      ymin = v[2];
      ymax = v[3];
      replayed = true;
      break;
    }
    if (r < 0) SESPLAY = -1;  // end of the file: interactive from here on
  }
  if (!replayed) {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    pick_screen_line_or_rect(1, x0, y0, x1, y1);
    float fx = float(x0), fy = float(y0);
    pixel_to_view(fx, fy, PICKXY[0], PICKXY[1]);
    const float ax = PICKXY[0], ay = PICKXY[1];
    fx = float(x1);
    fy = float(y1);
    pixel_to_view(fx, fy, PICKXY[0], PICKXY[1]);
    xmin = std::fmin(ax, PICKXY[0]);
    xmax = std::fmax(ax, PICKXY[0]);
    ymin = std::fmin(ay, PICKXY[1]);
    ymax = std::fmax(ay, PICKXY[1]);
  }
  if (xmin != xmax && ymin != ymax) {
    status = 1;
    return;
  }
  ring_bell();
  PICKMSG = MSG_NO_AREA;
  print_msg(MSG_NO_AREA, "");
}

void PICKWINDOWP(float& xmin, float& xmax, float& ymin, float& ymax, int& status) {
  print_msg(MSG_WINDOW_PROMPT1, "");
  print_msg(MSG_WINDOW_PROMPT2, "");
  PICKWINDOW(xmin, xmax, ymin, ymax, status);
}

// ---- Local coordinate systems --------------------------------------------

int GETLCS(float* origin, float* axes, const void*, const void*, const void*, const void*,
           const void*, int& result) {
  int prompt = 0;
  GETMSGNO(9, prompt);
  if (prompt > 0) print_msg(prompt, "");
  for (;;) {
    result = 0;
    int answer = 0;
    define_lcs(origin, axes, answer);
    if (answer == 2) {
      result = 2;
      return 2;
    }
    if (answer == 3) {
      result = -1;
      return 3;
    }
    set_colour(GATTR[TRIAD_COLOUR_SLOT]);
    DRAWTRIAD(origin, axes);
    redraw_graphics();
    int accept = 1;
    ask_accept_lcs(accept);
    if (accept != 2) return accept;
    // Rejected: the triad is drawn over in the background colour.
    set_colour(0);
    DRAWTRIAD(origin, axes);
    GATTR[TRIAD_COLOUR_SLOT] = 15;
    set_colour(GATTR[TRIAD_COLOUR_SLOT]);
  }
}

// ---- Frames ---------------------------------------------------------------

void FRAME3PT(const float* p1, const float* p2, const float* p3, float* frame, int& status) {
  float b[3];
  sub(p2, p1, frame);
  sub(p3, p1, b);
  CROSSPROD(frame, b, frame + 6);
  CROSSPROD(frame + 6, frame, frame + 3);
  float len = 0.0f;
  for (int k = 0; k < 3; ++k) UNITVEC(frame + 3 * k, status, len);
}

void FRAME3PTN(const float* p1, const float* p2, const float* p3, float* frame) {
  float b[3];
  sub(p2, p1, frame);
  sub(p3, p1, b);
  CROSSPROD(frame, b, frame + 6);
  CROSSPROD(frame + 6, frame, frame + 3);
  for (int k = 0; k < 3; ++k) UNITVECB(frame + 3 * k);
}

void FRAMEDIR(const float* p0, const float* p1, float* frame, int& status) {
  float* third = frame + 6;
  float t[3];
  sub(p1, p0, t);
  if (t[0] == 0.0f && t[1] == 0.0f && t[2] == 0.0f) {
    status = -1;
    frame[3] = frame[4] = 0.0f;
    return;
  }
  std::memcpy(third, t, sizeof t);
  const bool along_global_y = std::fabs(t[0]) <= 1e-4f && std::fabs(t[2]) <= 1e-4f;
  const float ref[3] = {along_global_y ? 1.0f : 0.0f, along_global_y ? 0.0f : 1.0f, 0.0f};
  CROSSPROD(ref, third, frame);
  CROSSPROD(third, frame, frame + 3);
  float len = 0.0f;
  for (int k = 0; k < 3; ++k) UNITVEC(frame + 3 * k, status, len);
}

// ---- Square marker --------------------------------------------------------

void SQUAREVECS(const float& size, float* vectors) {
  const float m = VIEWPIX[0] > 0 ? size * (VIEWWIN[1] - VIEWWIN[0]) / float(VIEWPIX[0]) : 0.0f;
  const float* xs = VIEWAXES[0];
  const float* ys = VIEWAXES[1];
  const float sx[4] = {1, 1, -1, -1}, sy[4] = {-1, 1, 1, -1};
  for (int c = 0; c < 4; ++c) {
    float* v = vectors + 3 * c;
    for (int k = 0; k < 3; ++k) v[k] = sx[c] * xs[k] + sy[c] * ys[k];
    const float len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    for (int k = 0; k < 3; ++k) v[k] = len > 0.0f ? v[k] / len * m : 0.0f;
  }
}

void DRAWSQUAREAT(const float* centre, const float* vectors) {
  float pts[5][3];
  for (int c = 0; c < 5; ++c) {
    const float* v = vectors + 3 * (c % 4);
    for (int k = 0; k < 3; ++k) pts[c][k] = centre[k] + v[k];
  }
  const int n = 5;
  polyline(n, pts[0]);
}
