#include "edit/load_sets.h"
#include "model/kernel_utils.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "edit/kernel_messages.h"
#include "edit/kernel_neighbours.h"
#include "edit/vector_sets.h"
#include "graphics/graphics.h"
#include "model/kernel_units.h"
#include "model/store.h"

float SPFLCP1 = 0.0f;

namespace {

float pixels(float p) {
  if (VIEWPIX[0] <= 0) return 0.0f;
  return std::fabs(VIEWWIN[1] - VIEWWIN[0]) * p / float(VIEWPIX[0]);
}

bool unit(float* v) {
  int status = 0;
  float length = 0.0f;
  UNITVEC(v, status, length);
  return status == 1;
}

void axis_of(int dof, float* a) {
  a[0] = a[1] = a[2] = 0.0f;
  a[(dof - 1) % 3] = 1.0f;
}

int live_nodes() { return NNODE < 0 ? 0 : (NNODE > NODE_SLOTS ? NODE_SLOTS : NNODE); }
int live_elems() { return NELEM < 0 ? 0 : (NELEM > ELEM_SLOTS ? ELEM_SLOTS : NELEM); }

// A value dialog of up to three fields, labels of 24 characters.
int ask3(const char* title, const char* const* labels, int nfield, const int* types, int* ints,
         float* reals) {
  char label_text[3 * 24 + 1];
  std::memset(label_text, ' ', sizeof label_text);
  for (int f = 0; f < nfield; ++f) {
    std::size_t n = std::strlen(labels[f]);
    std::memcpy(label_text + 24 * f, labels[f], n < 24 ? n : 24);
  }
  label_text[3 * 24] = 0;
  char texts[3 * 24] = {};
  int answer = 0;
  const int title_len = int(std::strlen(title)), label_len = 24, text_len = 24;
  ask_values_f(title, title_len, label_text, label_len, nfield, ints, reals, texts, text_len, types,
               answer);
  return answer;
}

// The force arrow of the definition step: 56 pixels, ending at the node.
void draw_definition_arrow(const float* node, int dof) {
  float a[3];
  axis_of(dof, a);
  const float L = pixels(56.0f), h = L / 5.0f;
  float w[3] = {a[1] * VIEWAXES[2][2] - a[2] * VIEWAXES[2][1],
                a[2] * VIEWAXES[2][0] - a[0] * VIEWAXES[2][2],
                a[0] * VIEWAXES[2][1] - a[1] * VIEWAXES[2][0]};
  unit(w);
  static float pts[5][3];
  for (int k = 0; k < 3; ++k) {
    float b = node[k] - h * a[k];
    pts[0][k] = node[k] - L * a[k];
    pts[1][k] = node[k];
    pts[2][k] = b + (h / 3.0f) * w[k];
    pts[3][k] = b - (h / 3.0f) * w[k];
    pts[4][k] = node[k];
  }
  polyline(5, &pts[0][0]);
}

}  // namespace

void FORCEDEF(int& assignments) {
  BCDEFINED = 0;
  begin_highlight();
  IHILITE = 1;
  assignments = 0;
  static const char* const labels[3] = {"DOF", "LOAD/CURVE/ID", "SCALE/FACTOR"};
  static const int types[3] = {0, 0, 1};
  for (;;) {
    kernel_msg(101888);
    int ints[3] = {1, 1, 0};
    float reals[3] = {0.0f, 0.0f, 1.0f};
    int answer = ask3("NODE FORCE", labels, 3, types, ints, reals);
    if (answer == 2 || answer == 3) break;
    const int dof = ints[0], curve = ints[1];
    if (dof < 1 || dof > 6) {
      kernel_bell();
      kernel_msg(101889);
      continue;
    }
    if (curve <= 0) {
      kernel_bell();
      kernel_msg(101890);
      continue;
    }
    kernel_msg(101891);
    int nsel = 0;
    SELNODES(nsel, &IWORK[1]);
    if (nsel <= 0) break;
    IDRAW = 1;
    const int nn = live_nodes();
    for (int s = 1; s <= nsel && s <= IWORK_SLOTS; ++s) {
      int node = IWORK[s];
      if (node < 1 || node > nn) continue;
      ++assignments;
      BCDEFINED = 1;
      RECBUF[node][0] = float(dof);
      RECBUF[node][1] = float(curve);
      RECBUF[node][2] = reals[2];
      if (dof <= 3) {
        draw_definition_arrow(NODXYZ[node], dof);
      } else {
        float a[3];
        axis_of(dof, a);
        const int flag = 1;
        DRAWMOMENT(NODXYZ[node], a, flag);
      }
    }
    IDRAW = -1;
    redraw_graphics();
  }
  end_highlight();
  IHILITE = 0;
  redraw_graphics();
}

void PRESSDEF(int& assignments) {
  BCDEFINED = 0;
  begin_highlight();
  IHILITE = 1;
  assignments = 0;
  static const char* const labels[3] = {"LOAD/CURVE/ID", "SCALE/FACTOR", "BIRTH/TIME"};
  static const int types[3] = {0, 1, 1};
  for (;;) {
    kernel_msg(101893);
    int ints[3] = {1, 0, 0};
    float reals[3] = {0.0f, 1.0f, 0.0f};
    int answer = ask3("ELEMENT PRESSURE", labels, 3, types, ints, reals);
    if (answer == 2 || answer == 3) break;
    const int curve = ints[0];
    if (curve <= 0) {
      kernel_bell();
      kernel_msg(101890);
      continue;
    }
    kernel_msg(101894);
    int nsel = 0;
    SELELEMS(nsel, &IWORK[1]);
    if (nsel <= 0) break;
    IDRAW = 1;
    const int ne = live_elems();
    for (int s = 1; s <= nsel && s <= IWORK_SLOTS; ++s) {
      int e = IWORK[s];
      if (e < 1 || e > ne || ELTYPE(ELCODE[e]) != ELT_SHELL) continue;
      BCDEFINED = 1;
      ++assignments;
      RECBUF[e][0] = float(curve);
      RECBUF[e][1] = reals[1];
      RECBUF[e][2] = reals[2];
      const int flag = 1;
      DRAWPRESSARROW(e, flag);
    }
    IDRAW = -1;
    redraw_graphics();
    if (!(SPFLCP1 > 0.0f)) SPFLCP1 = float(curve);
  }
  end_highlight();
  IHILITE = 0;
}

void DRAWPRESSARROW(const int& elem, const int& flag) {
  if (elem < 1 || elem > live_elems()) return;
  int n = ELNNODE(ELCODE[elem]);
  if (n > 8) n = 8;
  if (n < 3) return;
  const int nn = live_nodes();
  for (int k = 0; k < n; ++k) {
    int node = ELEMREC[elem][2 + k];
    if (node < 1 || node > nn) return;
  }
  const float* p1 = NODXYZ[ELEMREC[elem][2]];
  const float* p2 = NODXYZ[ELEMREC[elem][3]];
  const float* p3 = NODXYZ[ELEMREC[elem][4]];
  float a[3], b[3];
  for (int k = 0; k < 3; ++k) {
    a[k] = p1[k] - p3[k];
    b[k] = p1[k] - p2[k];
  }
  float normal[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2],
                     a[0] * b[1] - a[1] * b[0]};
  if (!unit(normal)) return;
  float centroid[3] = {0.0f, 0.0f, 0.0f};
  for (int k = 0; k < n; ++k)
    for (int c = 0; c < 3; ++c) centroid[c] += NODXYZ[ELEMREC[elem][2 + k]][c] / float(n);
  const int colour = flag == 1 ? 15 : 0;
  set_colour(colour);
  float length = pixels(40.0f);
  const int kind = 0;
  DRAWARROW(centroid, normal, length, kind);
  if (IDRAW == -1) redraw_graphics();
}

void SHOWLOADSET(const int& current) {
  if (current < 1 || current > NLOADSET) return;
  unit_rewind(LUNLOD);
  for (int i = 1; i < current; ++i) {
    int count = LOADSETCNT[i];
    for (int r = 0; count > 0 && r <= count; ++r) unit_skip(LUNLOD);
  }
  int kind = LOADSETAUX[current], status = -1;
  RDVECSET(RECBUF, LOADSETCNT[current], kind, LUNLOD, status);
  if (LOADSETCNT[current] <= 0) {
    int rows = LOADSETAUX[current] == 1 ? live_nodes() : live_elems();
    std::memset(RECBUF + 1, 0, sizeof(float[3]) * std::size_t(rows));
  }
  if (status != 1) {
    char id[16];
    std::snprintf(id, sizeof id, "%8d", LOADSETID[current]);
    kernel_bell();
    kernel_msg(101895, id);
    return;
  }
  reset_bc_symbols();
  DRAWLOADSET(LOADSETCNT[current], kind);
}

void DRAWLOADSETS() {
  unit_rewind(LUNLOD);
  for (int i = 1; i <= NLOADSET; ++i) {
    int kind = 0, status = -1;
    RDVECSET(RECBUF, LOADSETCNT[i], kind, LUNLOD, status);
    if (status != 1) {
      char id[16];
      std::snprintf(id, sizeof id, "%8d", LOADSETID[i]);
      kernel_bell();
      kernel_msg(101895, id);
      continue;
    }
    DRAWLOADSET(LOADSETCNT[i], kind);
  }
}

void DRAWLOADSET(const int& count, const int& kind) {
  RESETGATTR();
  begin_bc_symbols();
  const int white = 15;
  set_colour(white);
  if (kind == 2) {
    if (DISPOPT[10] == 1 && count > 0) {
      IDRAW = 1;
      const int ne = live_elems();
      for (int i = 1; i <= ne; ++i) {
        if (RECBUF[i][0] == 0.0f) continue;
        int p = ELPART(ELCODE[i]);
        if (p < 1 || p > PART_SLOTS || PARTON[p] != 1) continue;
        const int flag = 1;
        DRAWPRESSARROW(i, flag);
      }
      IDRAW = -1;
    }
  } else if (DISPOPT[9] == 1 && count > 0) {
    IDRAW = 1;
    const int nn = live_nodes();
    for (int i = 1; i <= nn; ++i) {
      int status = IMOD100(NODEID[i]);
      if (status == 0 || status == 10) continue;
      if (RECBUF[i][0] == 0.0f || RECBUF[i][1] == 0.0f) continue;
      DRAWNODEFORCE(i);
    }
    IDRAW = -1;
  }
  close_struct();
  redraw_graphics();
}

void DRAWNODEFORCE(const int& node) {
  if (node < 1 || node > live_nodes()) return;
  const float d = RECBUF[node][0];
  const int dof = int(d);
  if (float(dof) != d || dof < 1 || dof > 6) {
    kernel_bell();
    kernel_msg(101916);
    return;
  }
  float a[3];
  axis_of(dof, a);
  if (dof <= 3) {
    float length = pixels(75.0f);
    const int kind = 0;
    DRAWARROW(NODXYZ[node], a, length, kind);
  } else {
    const int flag = 1;
    DRAWMOMENT(NODXYZ[node], a, flag);
  }
}
