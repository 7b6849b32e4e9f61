// Singly linked lists of heap-allocated 3-double points, and lists of such
// lists, for readers that collect points before they know how many there
// are (the boundary pieces of a curve, the loops of a surface).
//
// A point is allocated by the caller with malloc and owned by its node once
// linked; freeing a list frees every node and every point it holds.
// Appending walks the chain (no tail pointer); readers that push to the
// front and reverse once get the same order in linear time.
#pragma once

struct PtNode {
  double* pt;
  PtNode* next;
};

struct PtList {
  PtNode* head;
};

// A point list that can itself be chained.
struct PtListNode {
  PtNode* head;
  PtListNode* next;
};

// The point-adding routines return 0, or -1 when a pointer is null or no
// node can be allocated; the point then stays the caller's.
int ptlist_push_front(PtList* list, double* point);
int ptlist_append(PtList* list, double* point);
// Links node (with whatever chain hangs on it) after the last node of the
// chain at *head, or makes it the head.
void ptnode_append(PtNode** head, PtNode* node);
void ptlist_reverse(PtList* list);
void ptnode_free_chain(PtNode* node);
int ptnode_count(const PtNode* node);
double* ptnode_point(const PtNode* node);
double* ptnode_last_point(const PtNode* node);
// A new list node holding the chain becomes the first list: 0, or -1 when
// a pointer is null or no node can be allocated (the chain stays the
// caller's).
int ptlists_push_front(PtListNode** lists, PtNode* chain);
void ptlists_append(PtListNode** lists, PtListNode* list);
void ptlists_free(PtListNode* lists);
