#include "mesh/paver_records.h"

FrontLink* find_link_with_next(NodeSlot* table, int row, const ElemNode* node) {
  for (FrontLink* l = table[row].links; l; l = l->link)
    if (l->next == node) return l;
  return nullptr;
}

FrontLink* find_link_with_prev(NodeSlot* table, int row, const ElemNode* node) {
  for (FrontLink* l = table[row].links; l; l = l->link)
    if (l->prev == node) return l;
  return nullptr;
}

int round_hole_mode = 0;
