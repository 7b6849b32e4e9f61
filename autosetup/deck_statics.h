// Stand-in for the function-local objects of the auto-setup deck routines
// until that writer is built: each routine registers the destruction of its
// objects when it first runs, and the destructions run once at exit, the
// last registered first.
#pragma once

struct DeckStatics {
  void (*destroy[64])();
  int count;
};
extern DeckStatics DECKSTATICS;

// 1 registered, 0 when the table is full or destroy is null.
int register_deck_static(void (*destroy)());
void destroy_deck_statics();
