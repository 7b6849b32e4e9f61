#include "mesh/int_list.h"

#include <cstdio>
#include <new>

IntNumber* creat_int_number(int value) {
  IntNumber* rec = new (std::nothrow) IntNumber{value, nullptr};
  if (!rec) std::printf("creat_int_number: not enough menory\n");
  return rec;
}

void init_int_list(IntNumber*& head) { head = nullptr; }

void insert_int_number(IntNumber*& head, IntNumber* rec) {
  if (!rec) return;
  rec->next = head;
  head = rec;
}

int is_in_int_list(const IntNumber* head, int value) {
  for (const IntNumber* p = head; p; p = p->next)
    if (p->value == value) return 1;
  return 0;
}

void free_linked_list(IntNumber*& head) {
  while (head) {
    IntNumber* next = head->next;
    delete head;
    head = next;
  }
}
