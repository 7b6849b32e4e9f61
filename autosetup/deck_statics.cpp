// Stand-in for the function-local objects of the auto-setup deck routines.
#include "autosetup/deck_statics.h"

DeckStatics DECKSTATICS;

int register_deck_static(void (*destroy)()) {
  if (!destroy || DECKSTATICS.count >= 64) return 0;
  DECKSTATICS.destroy[DECKSTATICS.count++] = destroy;
  return 1;
}

void destroy_deck_statics() {
  while (DECKSTATICS.count > 0) {
    void (*fn)() = DECKSTATICS.destroy[--DECKSTATICS.count];
    if (fn) fn();
  }
}
