#include "model/element_slots.h"

#include "model/store.h"

namespace {
bool multi_slot_type(int type) {
  return type == ELT_NODALRB || type == ELT_MASS || type == ELT_RBE3 || type == ELT_DRAWBEAD;
}
}  // namespace

void whole_element_slots(int e, int& first, int& slots) {
  first = e;
  slots = 1;
  if (e < 1 || e > NELEM) return;
  const int type = ELTYPE(ELCODE[e]);
  if (!multi_slot_type(type)) return;
  // Back to the slot with sequence number 0.
  while (first > 1 && ELBYTE4(ELCODE[first]) > 0 && ELTYPE(ELCODE[first - 1]) == type &&
         ELBYTE4(ELCODE[first - 1]) == ELBYTE4(ELCODE[first]) - 1)
    --first;
  while (first + slots <= NELEM && ELTYPE(ELCODE[first + slots]) == type &&
         ELBYTE4(ELCODE[first + slots]) == slots)
    ++slots;
}

void move_elem_slot_to_part(int e, int p) {
  const unsigned char* c = ELCODE[e];
  const int type = ELTYPE(c), nnode = ELNNODE(c), b4 = ELBYTE4(c), b5 = ELBYTE5(c),
            b6 = ELBYTE6(c);
  SETELCODE(ELCODE[e], type, p, nnode, b4, b5, b6);
}
