// The growable arrays and pointer lists of the auto-setup module.
#pragma once

#include "autosetup/framework/ce_values.h"

// Points in order: buffer, count, capacity and grow-by.
struct CePoint2dArray {
  CePoint2d* data = nullptr;
  int count = 0;
  int capacity = 0;
  int grow_by = 0;

  CePoint2dArray() = default;
  CePoint2dArray(const CePoint2dArray& other);
  CePoint2dArray& operator=(const CePoint2dArray& other);
  ~CePoint2dArray();
};

// Resizes to count (grow_by -1 keeps the grow-by): 0 frees the buffer;
// growing keeps the old points and zeroes the new ones; the capacity grows
// to the larger of count and the old capacity plus the grow-by, a grow-by
// of 0 meaning count/8 limited to 4 ... 1024.
void set_point2d_array_size(CePoint2dArray& array, int count, int grow_by = -1);
// Element i by value.
CePoint2d point2d_at(const CePoint2dArray& array, int i);
// Appends p; the new element's index.
int append_point2d(CePoint2dArray& array, const CePoint2d& p);

// The capacity the arrays' growth rule gives for a request of count when
// capacity elements are there.
int grown_capacity(int count, int capacity, int grow_by);

// A doubly linked list of pointers; nodes come from blocks of block_size
// and are reused once freed. The list never owns what it points to.
struct CePtrNode {
  CePtrNode* next;
  CePtrNode* prev;
  void* data;
};

class CePtrList {
 public:
  explicit CePtrList(int block_size = 10);
  CePtrList(const CePtrList&) = delete;
  CePtrList& operator=(const CePtrList&) = delete;
  ~CePtrList();

  int count() const { return count_; }
  CePtrNode* head() const { return head_; }
  CePtrNode* tail() const { return tail_; }
  CePtrNode* add_tail(void* data);
  CePtrNode* add_head(void* data);
  // Inserts before node (at the tail for null).
  CePtrNode* insert_before(CePtrNode* node, void* data);
  void* remove(CePtrNode* node);
  void remove_all();
  // The node at index, or null.
  CePtrNode* find_index(int index) const;
  // The data at index, or null.
  void* at(int index) const;

 private:
  CePtrNode* new_node();
  CePtrNode* head_ = nullptr;
  CePtrNode* tail_ = nullptr;
  CePtrNode* free_ = nullptr;
  struct Block;
  Block* blocks_ = nullptr;
  int count_ = 0;
  int block_size_;
};
