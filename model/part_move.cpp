// Moving lines, elements and surfaces into a part. Each routine draws what
// it moved into the target part's structure and then rebuilds the parts
// that lost something.
#include "model/part_move.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "base/busy.h"
#include "base/view.h"
#include "edit/kernel_messages.h"
#include "edit/kernel_neighbours.h"
#include "edit/selection_services.h"
#include "graphics/graphics.h"
#include "graphics/model_display.h"
#include "model/db_tables.h"
#include "model/element_slots.h"
#include "model/store.h"

namespace {

struct LeftParts {
  std::vector<int> parts;
  void add(int p) {
    for (int q : parts)
      if (q == p) return;
    parts.push_back(p);
  }
};

void open_target(int t) {
  SETPARTCOLOR(t);
  RESETGATTR();
  open_struct(1000 + t);
  IDRAW = 1;
}

void close_target() {
  IDRAW = -1;
  close_struct();
}

// The parts that lost entities are drawn again from what they still hold.
void rebuild_left_parts(const LeftParts& left) {
  if (left.parts.empty()) return;
  IHILPRT = 1;
  FLAGUSEDNODE(NODEID, ELEMREC);
  set_busy_lamp();
  for (int p : left.parts)
    if (p >= 1 && p <= NPART) DRAWPART(p, 2);
  set_ready_lamp();
  IHILPRT = -1;
}

}  // namespace

void MOVEELEMSTOPART(const int& target, const int& count, const int* list) {
  if (NELEM <= 0) {
    kernel_bell();
    kernel_msg(102002, "");
    return;
  }
  const int t = target;
  if (t < 1 || count < 1 || list == nullptr || t > NPART || t > PART_SLOTS) {
    redraw_graphics();
    return;
  }
  open_target(t);
  LeftParts left;
  std::vector<unsigned char> done(static_cast<size_t>(NELEM) + 1, 0);
  for (int i = 0; i < count; ++i) {
    const int e = list[i];
    if (e < 1 || e > NELEM) continue;
    int first = e, slots = 1;
    whole_element_slots(e, first, slots);
    if (done[first]) continue;
    const int type = ELTYPE(ELCODE[first]);
    if (PARTR3[t] <= 0) PARTR3[t] = type;
    if (PARTR3[t] != type) {
      char id[16];
      std::snprintf(id, sizeof id, "%8d", ELEMREC[first][0]);
      kernel_msg(102005, id);
      continue;
    }
    for (int s = first; s < first + slots; ++s) {
      done[s] = 1;
      left.add(ELPART(ELCODE[s]));
      move_elem_slot_to_part(s, t);
      EDITVIEW.draw_elem(s);
    }
  }
  close_target();
  rebuild_left_parts(left);
  redraw_graphics();
}

void MOVELINESTOPART(const int& target, const int& count, const int* list) {
  if (NLINE <= 0) {
    kernel_bell();
    kernel_msg(102006, "");
    return;
  }
  const int t = target;
  if (t < 1 || count < 1 || list == nullptr || t > NPART || t > PART_SLOTS) return;
  // The list may itself live in IWORK; a copy keeps it through the drawing.
  const std::vector<int> lines(list, list + count);
  open_target(t);
  LeftParts left;
  for (int l : lines) {
    if (l < 1 || l > NLINE) continue;
    const int old = IMOD1000(LINEPK[l]);
    if (old == 0) continue;  // deleted line
    const int first = l == 1 ? 1 : IDIV1000(LINEPK[l - 1]) + 1;
    int last = IDIV1000(LINEPK[l]);
    left.add(old);
    LINEPK[l] = last;
    IPACK1000(LINEPK[l], t);
    if (first != last) DRAWPOLYLINE(LINEXYZ + 1, first, last);
  }
  close_target();
  rebuild_left_parts(left);
  redraw_graphics();
}

void MOVESURFSTOPART(const int& target, const int& count, const int* list) {
  if (NSURF <= 0) {
    kernel_bell();
    kernel_msg(102008, "");
    return;
  }
  const int t = target;
  if (t < 1 || count < 1 || list == nullptr || t > NPART || t > PART_SLOTS) return;
  const std::vector<int> surfs(list, list + count);
  open_target(t);
  LeftParts left;
  for (int s : surfs) {
    if (s < 1 || s > NSURF) continue;
    const int old = SURFREC[s][1];
    if (old == 0) continue;  // deleted surface
    left.add(old);
    SURFREC[s][1] = t;
    int mode = 1;
    if (SURFDISPSW == 0)
      mode = 2;
    else if (SURFDISPSW == 1)
      mode = 1;
    else
      mode = SURFREC[s][8] == 1 ? 2 : 1;
    EDITVIEW.draw_surf(s, mode, t);
  }
  close_target();
  rebuild_left_parts(left);
  redraw_graphics();
}
