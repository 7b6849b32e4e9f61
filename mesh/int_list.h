// Int lists of the triangle front mesher, shared by the boundary topology:
// singly linked heap records holding one int each, a list held by its head
// (null when empty).
#pragma once

struct IntNumber {
  int value;
  IntNumber* next;
};

// A new record holding value, next null; null (after its message) when
// memory is exhausted.
IntNumber* creat_int_number(int value);
void init_int_list(IntNumber*& head);
// Pushes rec at the head of the list.
void insert_int_number(IntNumber*& head, IntNumber* rec);
// 1 when some record holds exactly value, else 0.
int is_in_int_list(const IntNumber* head, int value);
// Frees every record and empties the list.
void free_linked_list(IntNumber*& head);

