#include "geometry/element_queries.h"

#include <cstring>

#include "edit/active_window.h"
#include "edit/kernel_neighbours.h"
#include "graphics/element_draw.h"
#include "graphics/model_display.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "graphics/standins_display.h"
#include "graphics/view_state.h"

int TOUCHPARTS[PART_SLOTS + 1];
int NODEELEMS[ELEM_SLOTS + 1];

namespace {

constexpr int MAX_NODE_WORDS = 8;
// The primitive colour entries of the attribute state (lines, markers,
// fills, solids, line elements).
constexpr int PRIM_FIRST = 1522, PRIM_LAST = 1526;

int node_words(const unsigned char* code) {
  const int n = ELNNODE(code);
  return n < 0 ? 0 : (n > MAX_NODE_WORDS ? MAX_NODE_WORDS : n);
}

bool shown_type(int t) { return t < 0 || t >= 100 || TYPESHOWN[t] == 1; }

// A rigid connection: the first record and every continuation record that
// follows it with the same ID, at most as many as its word 2 counts.
void draw_rigid(const float (*xyz)[3], const int (*records)[10], const unsigned char (*codes)[7], int e,
                int lab) {
  if (ELBYTE4(codes[e]) != 0) return;
  const int id = records[e][0];
  const int more = records[e][1] > 0 ? records[e][1] : 0;
  const int last = NELEM < ELEM_SLOTS ? NELEM : ELEM_SLOTS;
  int saved[PRIM_LAST - PRIM_FIRST + 1];
  for (int k = 0; k <= more; ++k) {
    const int r = e + k;
    if (k > 0 && (r > last || records[r][0] != id || ELBYTE4(codes[r]) == 0)) break;
    std::memcpy(saved, &GATTR[PRIM_FIRST], sizeof saved);
    const int n = node_words(codes[r]);
    DRAWRIGID(&records[r][2], xyz, n, lab);
    std::memcpy(&GATTR[PRIM_FIRST], saved, sizeof saved);
  }
}

void dispatch(const float (*xyz)[3], const int (*records)[10], const unsigned char (*codes)[7], int e,
              int type, int n, int lab) {
  const int* nodes = &records[e][2];
  switch (type) {
    case 2: case 8: case 16: case 36:
      if (shown_type(type == 36 ? 2 : type)) draw_rigid(xyz, records, codes, e, lab);
      return;
    case 3:
      if (shown_type(type)) DRAWPLOTEL(nodes, xyz, n, lab);
      return;
    case 4: case 14:
      if (shown_type(type)) DRAWSHELL(nodes, xyz, n, lab);
      return;
    case 5: case 31:
      if (shown_type(type)) DRAWSOLID(nodes, xyz, n, lab);
      return;
    case 6: case 7: case 34:
      if (shown_type(type)) DRAWSPRING(nodes, xyz, n, lab);
      return;
    case 9:
      if (shown_type(type)) DRAWMASS(nodes, xyz, lab);
      return;
    case 10:
      DRAWCSYS(xyz, records[e][0], nodes);
      return;
    case 15:
      if (shown_type(type)) DRAWHOSHELL(nodes, xyz, n, lab);
      return;
    case 32:
      if (shown_type(type)) DRAWJOINT(nodes, xyz, records[e][8]);
      return;
    case 33:
      if (shown_type(type)) {
        int m = n;
        DRAWBEADEL(const_cast<int(*)[ELEMREC_WORDS]>(records), xyz, m, e);
      }
      return;
    case 17: case 18: case 19: case 20: case 25: case 26: case 27: case 28: case 29: case 30: case 35:
      return;
    default: {  // beams, bars, rods, tubes, runners, connectors and unknown codes
      if (!shown_type(type)) return;
      const float orient[3] = {records[e][7] / 1000.0f, records[e][8] / 1000.0f, records[e][9] / 1000.0f};
      DRAWBEAM(nodes, xyz, orient, lab);
      return;
    }
  }
}

void touch_part(int part) {
  if (part < 1) return;
  int& count = TOUCHPARTS[0];
  for (int i = 1; i <= count; ++i)
    if (TOUCHPARTS[i] == part) return;
  if (count < PART_SLOTS) TOUCHPARTS[++count] = part;
}

// One element of a list in the colour mode.
void draw_in_mode(const float (*xyz)[3], const int (*records)[10], int e, int mode) {
  const int part = ELPART(ELCODE[e]);
  touch_part(part);
  const bool own_slot = part >= 1 && part <= PART_SLOTS;
  const int saved = own_slot ? GATTR[part] : 0;
  if (mode == 1) {
    SETPARTCOLOR(part);
  } else if (mode == 0) {
    const int hl = PARTCAP;
    SETPARTCOLOR(hl);
  } else if (mode == -1 && own_slot) {
    GATTR[part] = 0;
    SETPARTCOLOR(part);
  }
  DRAWELEM(xyz, records, ELCODE, e);
  if (mode == -1 && own_slot) GATTR[part] = saved;
}

// The batch around a list: single draws do not refresh; one refresh at the
// end when parts were being highlighted one by one.
struct Batch {
  int refresh;
  Batch() : refresh(IHILPRT) {
    IDRAW = 1;
    IHILPRT = 1;
  }
  ~Batch() {
    if (refresh == -1) redraw_graphics();
    IDRAW = -1;
    IHILPRT = -1;
  }
};

bool valid_element(int e) { return e >= 1 && e <= ELEM_SLOTS; }

}  // namespace

void DRAWELEM(const float (*xyz)[3], const int (*records)[10], const unsigned char (*codes)[7],
              const int& element) {
  const bool highlighted = element < 0;
  const int e = highlighted ? -element : element;
  if (!valid_element(e) || !xyz || !records || !codes) return;
  const int saved_label = DISPOPT[2];
  const int saved_id = CURELEM[0];
  if (highlighted) DISPOPT[2] = 1;
  const int type = ELTYPE(codes[e]);
  const int n = node_words(codes[e]);
  CURELEM[0] = records[e][0];
  CURELEM[1] = type;
  CURELEM[2] = ELPART(codes[e]);
  CURELEM[3] = n;
  int inside = 1;
  if (CLIPON == 1) NODESINCLIP(n, &records[e][2], inside);
  if (inside == 1) dispatch(xyz, records, codes, e, type, n, DISPOPT[2]);
  if (highlighted) CURELEM[0] = saved_id;
  DISPOPT[2] = saved_label;
  if (IDRAW == -1) redraw_graphics();
}

void DRAWELEM(const float (*xyz)[3], const int (*records)[10], const unsigned char (*codes)[7], int& e) {
  const int& asked = e;
  DRAWELEM(xyz, records, codes, asked);
  if (e < 0) e = -e;
}

void DRAWELEMDB(const int& e) { DRAWELEM(NODXYZ, ELEMREC, ELCODE, e); }

void DRAWELEMPM(const int& e) {
  switch_to_fill();
  DRAWELEMDB(e);
  switch_to_outline();
}

void DRAWELSEL(const int& ignored, const float (*xyz)[3], const int (*records)[10], const int& count,
               const int& mode) {
  DRAWELEMLIST(ignored, xyz, records, &ELSEL[1], count, mode);
}

void DRAWELEMLIST(const int&, const float (*xyz)[3], const int (*records)[10], const int* list,
                  const int& count, const int& mode) {
  if (!list) return;
  Batch batch;
  for (int i = 0; i < count && i < ELEM_SLOTS; ++i)
    if (valid_element(list[i])) draw_in_mode(xyz, records, list[i], mode);
}

void ELEMSOFNODE(const int&, const float (*xyz)[3], const int (*records)[10], const int& node,
                 const int& mode) {
  NODEELEMS[0] = 0;
  Batch batch;
  const int ne = NELEM < ELEM_SLOTS ? NELEM : ELEM_SLOTS;
  for (int e = 1; e <= ne; ++e) {
    const int part = ELPART(ELCODE[e]);
    if (part < 1 || part > PART_SLOTS || PARTON[part] < 1) continue;
    const int n = node_words(ELCODE[e]);
    for (int k = 0; k < n; ++k) {
      if (records[e][2 + k] != node) continue;
      NODEELEMS[++NODEELEMS[0]] = e;
      draw_in_mode(xyz, records, e, mode);
      break;
    }
  }
}

void MARKOFFS(const float& pixels, float* offsets) {
  const float s = pixel_units(pixels);
  const float sign[4][2] = {{1, -1}, {1, 1}, {-1, 1}, {-1, -1}};
  for (int k = 0; k < 4; ++k)
    for (int j = 0; j < 3; ++j)
      offsets[3 * k + j] = s * (sign[k][0] * VIEWAXES[0][j] + sign[k][1] * VIEWAXES[1][j]);
}

void MARKNODE(const int& node, float* work) {
  if (node < 1 || node > NODE_SLOTS || !work) return;
  const float two = 2.0f;
  MARKOFFS(two, work);
  float square[5][3];
  for (int k = 0; k < 4; ++k)
    for (int j = 0; j < 3; ++j) square[k][j] = NODXYZ[node][j] + work[3 * k + j];
  std::memcpy(square[4], square[0], sizeof square[0]);
  const int count = 5;
  polyline(count, &square[0][0]);
}
