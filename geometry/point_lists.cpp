#include "geometry/point_lists.h"

#include <cstdlib>

namespace {

PtNode* new_node(double* point) {
  auto* node = static_cast<PtNode*>(std::malloc(sizeof(PtNode)));
  if (node) {
    node->pt = point;
    node->next = nullptr;
  }
  return node;
}

}  // namespace

int ptlist_push_front(PtList* list, double* point) {
  if (!list || !point) return -1;
  PtNode* node = new_node(point);
  if (!node) return -1;
  node->next = list->head;
  list->head = node;
  return 0;
}

int ptlist_append(PtList* list, double* point) {
  if (!list || !point) return -1;
  PtNode* node = new_node(point);
  if (!node) return -1;
  ptnode_append(&list->head, node);
  return 0;
}

void ptnode_append(PtNode** head, PtNode* node) {
  if (!head || !node) return;
  PtNode** link = head;
  while (*link) link = &(*link)->next;
  *link = node;
}

void ptlist_reverse(PtList* list) {
  if (!list) return;
  PtNode* done = nullptr;
  PtNode* node = list->head;
  while (node) {
    PtNode* next = node->next;
    node->next = done;
    done = node;
    node = next;
  }
  list->head = done;
}

void ptnode_free_chain(PtNode* node) {
  while (node) {
    PtNode* next = node->next;
    std::free(node->pt);
    std::free(node);
    node = next;
  }
}

int ptnode_count(const PtNode* node) {
  int count = 0;
  for (; node; node = node->next) ++count;
  return count;
}

double* ptnode_point(const PtNode* node) { return node ? node->pt : nullptr; }

double* ptnode_last_point(const PtNode* node) {
  if (!node) return nullptr;
  while (node->next) node = node->next;
  return node->pt;
}

int ptlists_push_front(PtListNode** lists, PtNode* chain) {
  if (!lists || !chain) return -1;
  auto* list = static_cast<PtListNode*>(std::malloc(sizeof(PtListNode)));
  if (!list) return -1;
  list->head = chain;
  list->next = *lists;
  *lists = list;
  return 0;
}

void ptlists_append(PtListNode** lists, PtListNode* list) {
  if (!lists || !list) return;
  PtListNode** link = lists;
  while (*link) link = &(*link)->next;
  *link = list;
}

void ptlists_free(PtListNode* lists) {
  while (lists) {
    PtListNode* next = lists->next;
    ptnode_free_chain(lists->head);
    std::free(lists);
    lists = next;
  }
}
