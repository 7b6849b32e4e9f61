// Growable point arrays, pointer lists and the transform of the auto-setup
// module.
#include "autosetup/framework/ce_containers.h"

#include <cstdlib>
#include <cstring>
#include <new>

CePoint3d apply_transform(const CeTransform& tf, const CePoint3d& p) {
  const double v[3] = {p.x, p.y, p.z};
  double r[3];
  for (int i = 0; i < 3; ++i) r[i] = tf.scale * (tf.m[i][0] * v[0] + tf.m[i][1] * v[1] + tf.m[i][2] * v[2]);
  return {r[0] + tf.t.x, r[1] + tf.t.y, r[2] + tf.t.z};
}

int grown_capacity(int count, int capacity, int grow_by) {
  if (grow_by == 0) {
    grow_by = count / 8;
    if (grow_by < 4) grow_by = 4;
    if (grow_by > 1024) grow_by = 1024;
  }
  const int step = capacity + grow_by;
  return count > step ? count : step;
}

CePoint2dArray::CePoint2dArray(const CePoint2dArray& other) : grow_by(other.grow_by) { *this = other; }

CePoint2dArray& CePoint2dArray::operator=(const CePoint2dArray& other) {
  if (this == &other) return *this;
  set_point2d_array_size(*this, other.count);
  for (int i = 0; i < other.count; ++i) data[i] = other.data[i];
  return *this;
}

CePoint2dArray::~CePoint2dArray() { std::free(data); }

void set_point2d_array_size(CePoint2dArray& a, int count, int grow_by) {
  if (grow_by != -1) a.grow_by = grow_by;
  if (count <= 0) {
    std::free(a.data);
    a.data = nullptr;
    a.count = a.capacity = 0;
    return;
  }
  if (count > a.capacity) {
    const int capacity = grown_capacity(count, a.capacity, a.grow_by);
    auto* bigger = static_cast<CePoint2d*>(std::realloc(a.data, sizeof(CePoint2d) * static_cast<size_t>(capacity)));
    if (!bigger) throw std::bad_alloc();
    a.data = bigger;
    a.capacity = capacity;
  }
  for (int i = a.count; i < count; ++i) a.data[i] = CePoint2d{};
  a.count = count;
}

CePoint2d point2d_at(const CePoint2dArray& a, int i) { return a.data[i]; }

int append_point2d(CePoint2dArray& a, const CePoint2d& p) {
  const int i = a.count;
  set_point2d_array_size(a, i + 1);
  a.data[i] = p;
  return i;
}

struct CePtrList::Block {
  Block* next;
  // block_size nodes follow
};

CePtrList::CePtrList(int block_size) : block_size_(block_size > 0 ? block_size : 10) {}

CePtrList::~CePtrList() {
  while (blocks_) {
    Block* b = blocks_;
    blocks_ = b->next;
    std::free(b);
  }
}

CePtrNode* CePtrList::new_node() {
  if (!free_) {
    auto* b = static_cast<Block*>(std::malloc(sizeof(Block) + sizeof(CePtrNode) * static_cast<size_t>(block_size_)));
    if (!b) throw std::bad_alloc();
    b->next = blocks_;
    blocks_ = b;
    auto* nodes = reinterpret_cast<CePtrNode*>(b + 1);
    for (int i = block_size_ - 1; i >= 0; --i) {
      nodes[i].next = free_;
      free_ = &nodes[i];
    }
  }
  CePtrNode* n = free_;
  free_ = n->next;
  return n;
}

CePtrNode* CePtrList::add_tail(void* data) { return insert_before(nullptr, data); }

CePtrNode* CePtrList::add_head(void* data) { return insert_before(head_, data); }

CePtrNode* CePtrList::insert_before(CePtrNode* node, void* data) {
  CePtrNode* n = new_node();
  n->data = data;
  n->next = node;
  n->prev = node ? node->prev : tail_;
  (n->prev ? n->prev->next : head_) = n;
  (node ? node->prev : tail_) = n;
  ++count_;
  return n;
}

void* CePtrList::remove(CePtrNode* node) {
  if (!node) return nullptr;
  (node->prev ? node->prev->next : head_) = node->next;
  (node->next ? node->next->prev : tail_) = node->prev;
  void* data = node->data;
  node->next = free_;
  free_ = node;
  --count_;
  return data;
}

void CePtrList::remove_all() {
  while (head_) remove(head_);
}

CePtrNode* CePtrList::find_index(int index) const {
  if (index < 0 || index >= count_) return nullptr;
  CePtrNode* n = head_;
  while (index-- > 0) n = n->next;
  return n;
}

void* CePtrList::at(int index) const {
  CePtrNode* n = find_index(index);
  return n ? n->data : nullptr;
}
