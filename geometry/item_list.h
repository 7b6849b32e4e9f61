// Singly linked lists of items (points of a polyline, exchange records)
// that a stream builds one item at a time. The list keeps its tail, so
// appending costs the same at any length.
#pragma once

struct ListNode {
  void* item;
  ListNode* next;
};

struct ItemList {
  ListNode* head;
  ListNode* tail;
  int count;
};

// Appends a node holding ITEM at the end; nothing when either is absent or
// no node can be allocated (0 then, 1 when appended).
int list_append(ItemList* list, void* item);
// Frees every node and the item it holds (allocated with malloc) and leaves
// the list empty.
void list_free_items(ItemList* list);
// The number of nodes (0 for none).
int list_count(const ItemList* list);
