#include "edit/display_switches.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "base/busy.h"
#include "base/view.h"
#include "edit/active_window.h"
#include "edit/kernel_messages.h"
#include "edit/kernel_neighbours.h"
#include "edit/selection_services.h"
#include "geometry/surface_draw.h"
#include "graphics/graphics.h"
#include "graphics/model_display.h"
#include "graphics/solid_faces.h"
#include "model/compaction.h"
#include "model/kernel_units.h"
#include "model/store.h"

int HIDEON = 0;
float HIDESAVE = 0.0f;
int SOLPASS = 0;
float SHRINK = 0.0f;
int SFDRAWMODE = 0;
int PARTBATCH = -1;
int ROTCTRMODE = 0;
int USERPALRGB[USERPAL_SLOTS][3];
float USERPALRGBF[USERPAL_SLOTS][3];
float VIEWCTR[3];
float VIEWCTR2[3];

namespace {

constexpr int DISP_NODELABEL = 1;
constexpr int DISP_ELEMLABEL = 2;
constexpr int DISP_FILL = 4;
constexpr int MSG_READBACK = 109460;  // element store not read back after the face pass

void redraw_elements_or_say_none() {
  if (NELEM > 0)
    REDRAWMODEL();
  else
    kernel_msg(100247);
}

// The solid-face pass of the hidden-line and fill displays.
void face_pass() {
  EDITVIEW.set_depth_test(1);
  int showln = SHOWLN;
  SOLPASS = 1;
  int nelem0 = NELEM;
  ALLOCWORK();
  int status = EDITVIEW.solid_face_pass();
  FREEWORK();
  SHOWLN = showln;
  REDRAWMODEL();
  SOLPASS = 0;
  if (status == 1 && !restore_element_table()) {
    // The records 1..nelem0 are still those of the model: drop the faces.
    NELEM = nelem0;
    kernel_bell();
    kernel_msg(MSG_READBACK);
  }
}

void fill_off() {
  DISPOPT[DISP_FILL] = 0;
  HIDEON = 0;
  EDITVIEW.set_depth_test(0);
}

void toggle_surface_word(int& word, int on_msg, int off_msg) {
  if (word == 0) {
    word = 1;
    kernel_msg(on_msg);
  } else {
    word = 0;
    kernel_msg(off_msg);
  }
  if (NSURF > 0) {
    set_busy_lamp();
    REDRAWMODEL();
    set_ready_lamp();
  } else {
    kernel_msg(100161);
  }
}

float dot3(const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Depth range of the points that fall into the view window.
struct DepthScan {
  bool found = false;
  float zmin = 0.0f, zmax = 0.0f;
  void take(const float* p) {
    if (CLIPON == 1) {
      int r = -1;
      PTINCLIP(p, 1, r);
      if (r != 1) return;
    }
    float x = dot3(VIEWAXES[0], p), y = dot3(VIEWAXES[1], p);
    if (x < VIEWWIN[0] || x > VIEWWIN[1] || y < VIEWWIN[2] || y > VIEWWIN[3]) return;
    float z = dot3(VIEWAXES[2], p);
    if (!found || z < zmin) zmin = z;
    if (!found || z > zmax) zmax = z;
    found = true;
  }
};

bool shown(int p) { return p >= 1 && p <= PART_SLOTS && PARTON[p] != 0; }

void scan_surface(DepthScan& scan, int s) {
  const int* r = SURFREC[s];
  int nloop = r[6], first = r[7], flag = r[9];
  if (nloop <= 0) {
    int h = r[3], c = r[5];
    if (h < 1 || h + 1 > SIPOOL.n || c < 1) return;
    long long count = (long long)(SIPOOL.v[h] + 1) * (SIPOOL.v[h + 1] + 1);
    for (long long k = 0; k < count && c + k <= SCPXYZ.n; ++k) scan.take(SCPXYZ.v[c + k]);
    return;
  }
  int m = flag >= 1 && nloop > 1 ? (nloop + 1) / 2 : 1;
  for (int l = first; l < first + m; ++l) {
    if (l < 1 || l > SLOOP.n) break;
    int from = l == 1 ? 1 : SLOOP.v[l - 1] + 1;
    int to = SLOOP.v[l] < SLPXYZ.n ? SLOOP.v[l] : SLPXYZ.n;
    for (int i = from < 1 ? 1 : from; i <= to; ++i) scan.take(SLPXYZ.v[i]);
  }
}

// Solves M p = v for the matrix whose rows are the three view axes.
bool solve_view_axes(const float* v, float* p) {
  const float(*m)[3] = VIEWAXES;
  double c00 = double(m[1][1]) * m[2][2] - double(m[1][2]) * m[2][1];
  double c01 = double(m[1][2]) * m[2][0] - double(m[1][0]) * m[2][2];
  double c02 = double(m[1][0]) * m[2][1] - double(m[1][1]) * m[2][0];
  double det = m[0][0] * c00 + m[0][1] * c01 + m[0][2] * c02;
  if (det == 0.0) return false;
  double inv[3][3] = {
      {c00, double(m[0][2]) * m[2][1] - double(m[0][1]) * m[2][2],
       double(m[0][1]) * m[1][2] - double(m[0][2]) * m[1][1]},
      {c01, double(m[0][0]) * m[2][2] - double(m[0][2]) * m[2][0],
       double(m[0][2]) * m[1][0] - double(m[0][0]) * m[1][2]},
      {c02, double(m[0][1]) * m[2][0] - double(m[0][0]) * m[2][1],
       double(m[0][0]) * m[1][1] - double(m[0][1]) * m[1][0]}};
  for (int i = 0; i < 3; ++i)
    p[i] = float((inv[i][0] * v[0] + inv[i][1] * v[1] + inv[i][2] * v[2]) / det);
  return true;
}

}  // namespace

void SETHIDEMODE(const int& mode) {
  switch (mode) {
    case 0:
      fill_off();
      kernel_msg(101810);
      REDRAWMODEL();
      kernel_msg(100226);
      return;
    case 2:
      kernel_msg(101813);
      fill_off();
      REDRAWMODEL();
      kernel_msg(100226);
      return;
    case 1:
      HIDEON = 1;
      DISPOPT[DISP_FILL] = 2;
      kernel_msg(101812);
      break;
    case 3:
      HIDESAVE = float(HIDEON);
      HIDEON = 1;
      DISPOPT[DISP_FILL] = 1;
      kernel_msg(101811);
      break;
    default:
      break;
  }
  face_pass();
  kernel_msg(100226);
}

void TOGELLABEL() {
  DISPOPT[DISP_ELEMLABEL] = -DISPOPT[DISP_ELEMLABEL];
  kernel_msg(DISPOPT[DISP_ELEMLABEL] == 1 ? 101719 : 101720);
  redraw_elements_or_say_none();
}

void TOGSHRINK() {
  if (SHRINK != 0.0f) {
    SHRINK = 0.0f;
    kernel_msg(101722);
  } else {
    SHRINK = 0.2f;
    kernel_msg(101721);
  }
  redraw_elements_or_say_none();
}

void TOGNODELABEL() {
  int& v = DISPOPT[DISP_NODELABEL];
  v = v == 0 ? -1 : -v;
  kernel_msg(101807);
  REDRAWMODEL();
}

// One toggle serves the display button and the kernel entry.
void TOGSHAREDND() { SHAREDNODETOGGLE(); }

void TOGSFDRAW() { toggle_surface_word(SFDRAWMODE, 101814, 101815); }

// The switch that the surface drawing reads.
void TOGSFNORM() { toggle_surface_word(SHOWSNORM, 101816, 101817); }

void NODEREFRESH() {
  FLAGUSEDNODE(NODEID, ELEMREC);
  if (SHRINK != 0.0f) {
    DRAWNODES();
    redraw_graphics();
  }
}

namespace {
void redraw_part(int p) { DRAWPART(p, PARTON[p] != 0 ? 1 : -1); }
}  // namespace

void PARTREDRAW(const int& part) {
  if (part < 1 || part > NPART || part > PART_SLOTS) return;
  PARTBATCH = 1;
  redraw_part(part);
  PARTBATCH = -1;
  redraw_graphics();
}

void ALLPARTREDRAW() {
  PARTBATCH = 1;
  for (int p = 1; p <= NPART && p <= PART_SLOTS; ++p) redraw_part(p);
  PARTBATCH = -1;
  redraw_graphics();
}

void PALGET(const int& n, int* rgb) {
  bool ok = n >= 0 && n < USERPAL_SLOTS;
  for (int k = 0; k < 3; ++k) rgb[k] = ok ? USERPALRGB[n][k] : 0;
}

void PALSET(const int& n, const int* rgb) {
  if (n < 0 || n >= USERPAL_SLOTS) return;
  for (int k = 0; k < 3; ++k) {
    USERPALRGB[n][k] = rgb[k];
    USERPALRGBF[n][k] = float(rgb[k]) / 255.0f;
  }
}

void SETROTCTRMODE(const int& flag) { ROTCTRMODE = flag != 0 ? 1 : 0; }

void compute_view_depth() {
  DepthScan scan;
  int nn = NNODE > NODE_SLOTS ? NODE_SLOTS : NNODE;
  for (int i = 1; i <= nn; ++i)
    if (IMOD100(NODEID[i]) != 10) scan.take(NODXYZ[i]);
  if (SHOWLN != 0) {
    int nl = NLINE > LINE_SLOTS ? LINE_SLOTS : NLINE;
    for (int l = 1; l <= nl; ++l) {
      if (!shown(IMOD1000(LINEPK[l]))) continue;
      int from = l == 1 ? 1 : IDIV1000(LINEPK[l - 1]) + 1;
      int to = IDIV1000(LINEPK[l]) < NLPT ? IDIV1000(LINEPK[l]) : NLPT;
      for (int i = from < 1 ? 1 : from; i <= to; ++i) scan.take(LINEXYZ[i]);
    }
  }
  if (SHOWSF != 0) {
    int ns = NSURF > SURF_SLOTS ? SURF_SLOTS : NSURF;
    for (int s = 1; s <= ns; ++s)
      if (shown(SURFREC[s][1])) scan_surface(scan, s);
  }
  if (scan.found) {
    float m = std::fabs(scan.zmin) > std::fabs(scan.zmax) ? std::fabs(scan.zmin)
                                                          : std::fabs(scan.zmax);
    if (m > VIEWZNF[1]) VIEWZNF[1] = m;
    VIEWZNF[0] = -VIEWZNF[1];
  }
  float v[3] = {(VIEWWIN[0] + VIEWWIN[1]) * 0.5f, (VIEWWIN[2] + VIEWWIN[3]) * 0.5f,
                scan.found ? (scan.zmin + scan.zmax) * 0.5f : 0.0f};
  float p[3];
  if (!solve_view_axes(v, p)) return;
  std::memcpy(VIEWCTR, p, sizeof p);
  std::memcpy(VIEWCTR2, p, sizeof p);
}

void VIEWRECENTER() { compute_view_depth(); }
