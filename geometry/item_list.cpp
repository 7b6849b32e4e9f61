#include "geometry/item_list.h"

#include <cstdlib>

int list_append(ItemList* list, void* item) {
  if (!list || !item) return 0;
  auto* n = static_cast<ListNode*>(std::malloc(sizeof(ListNode)));
  if (!n) return 0;
  n->item = item;
  n->next = nullptr;
  if (list->tail)
    list->tail->next = n;
  else
    list->head = n;
  list->tail = n;
  ++list->count;
  return 1;
}

void list_free_items(ItemList* list) {
  if (!list) return;
  for (ListNode* n = list->head; n;) {
    ListNode* next = n->next;
    std::free(n->item);
    std::free(n);
    n = next;
  }
  list->head = list->tail = nullptr;
  list->count = 0;
}

int list_count(const ItemList* list) { return list ? list->count : 0; }
