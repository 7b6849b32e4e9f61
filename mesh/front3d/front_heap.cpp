#include "mesh/front3d/front_heap.h"

#include "mesh/afront_trees.h"
#include "model/store.h"

bool get_front_seg_3d_box(const FrontSeg& seg, double* box) {
  const int a = seg.first->node, b = seg.second->node;
  if (a < 1 || a > NODE_SLOTS || b < 1 || b > NODE_SLOTS) return false;
  float x[6];
  get_box_of_two_points(NODXYZ[a], NODXYZ[b], x[0], x[1], x[2], x[3], x[4], x[5]);
  for (int k = 0; k < 6; ++k) box[k] = x[k];
  return true;
}

namespace {

void param_box(const FrontSeg& s, float* b) {
  segment_box_2d(s.first->u, s.first->v, s.second->u, s.second->v, b[0], b[1], b[2], b[3]);
}

// a strictly before b.
bool before(const FrontSeg& a, const FrontSeg& b) {
  return a.level < b.level || (a.level == b.level && a.length < b.length);
}

// Relabels the segment s from slot j to slot i in the three indexes.
bool relabel(const FrontSeg& s, int j, int i, SegHashTable* hash, FrontSegmentTreeNode* tree2d,
             Front3dSegTreeNode* tree3d) {
  relabel_segment_in_hash_table(hash, j, s.first, i);
  float p[4];
  param_box(s, p);
  update_front_segment_hep_id(tree2d, j, p[0], p[1], p[2], p[3], i);
  double box[6];
  if (!get_front_seg_3d_box(s, box)) return false;
  int status = 0;
  relabel_front_3d_segment(tree3d, j, box, i, status);
  return status == 0;
}

// Removes the segment labelled slot from the indexes and its link.
bool unindex(const FrontSeg& s, int slot, SegHashTable* hash, FrontSegmentTreeNode** tree2d,
             Front3dSegTreeNode** tree3d) {
  remove_segment_from_hash_table(hash, slot, s.first);
  float p[4];
  param_box(s, p);
  delete_front_segment_from_tree(tree2d, p[0], p[1], p[2], p[3], slot);
  double box[6];
  if (!get_front_seg_3d_box(s, box)) return false;
  int status = 0;
  delete_front_3d_segment_from_tree(tree3d, box, slot, status);
  return status == 0;
}

// Sifts the segment last (formerly in slot from) down from slot p and
// relabels it from its old slot to where it stops.
bool sift_down(FrontSegHeap* heap, int p, const FrontSeg& last, int from, SegHashTable* hash,
               FrontSegmentTreeNode* tree2d, Front3dSegTreeNode* tree3d) {
  const int n = heap->count;
  while (2 * p <= n) {
    int j = 2 * p;
    if (j + 1 <= n && before(heap->slot[j + 1], heap->slot[j])) ++j;
    if (!before(heap->slot[j], last)) break;
    heap->slot[p] = heap->slot[j];
    if (!relabel(heap->slot[p], j, p, hash, tree2d, tree3d)) return false;
    p = j;
  }
  heap->slot[p] = last;
  return relabel(last, from, p, hash, tree2d, tree3d);
}

}  // namespace

void pop_front_seg_from_heap(FrontSeg& out, FrontSegHeap* heap, SegHashTable* hash,
                             FrontSegmentTreeNode** tree2d, Front3dSegTreeNode** tree3d,
                             ElemNodeSlot* table, int* count, int& status) {
  status = 0;
  if (heap->count < 1) {
    status = 1;
    out = heap->slot[0];
    return;
  }
  const FrontSeg first = heap->slot[1], last = heap->slot[heap->count];
  const int old = heap->count--;
  if (!unindex(first, 1, hash, tree2d, tree3d)) {
    status = 1;
    out = heap->slot[0];
    return;
  }
  disconnect_two_elem_nodes(table, count, first.first, first.second);
  if (heap->count > 0 && !sift_down(heap, 1, last, old, hash, *tree2d, *tree3d)) {
    status = 1;
    out = heap->slot[0];
    return;
  }
  out = first;
}

void delete_front_seg_from_heap(FrontSegHeap* heap, SegHashTable* hash, FrontSegmentTreeNode** tree2d,
                                Front3dSegTreeNode** tree3d, ElemNodeSlot* table, int* count, int slot,
                                int& status) {
  status = 0;
  if (heap->count < 1 || slot < 1 || slot > heap->count) {
    status = 1;
    return;
  }
  const FrontSeg gone = heap->slot[slot];
  if (!unindex(gone, slot, hash, tree2d, tree3d)) {
    status = 1;
    return;
  }
  disconnect_two_elem_nodes(table, count, gone.first, gone.second);
  const int old = heap->count--;
  if (slot == old) return;
  if (!sift_down(heap, slot, heap->slot[old], old, hash, *tree2d, *tree3d)) status = 1;
}

void insert_front_seg_into_heap(FrontSegHeap* heap, SegHashTable* hash, FrontSegmentTreeNode** tree2d,
                                Front3dSegTreeNode** tree3d, ElemNodeSlot* table, int* count,
                                const FrontSeg& seg, int& status) {
  status = 0;
  if (heap->count >= FRONT_SEG_HEAP_MAX) {
    status = 1;
    return;
  }
  double box[6];
  if (!get_front_seg_3d_box(seg, box)) {
    status = 1;
    return;
  }
  connect_two_elem_nodes(table, count, seg.first, seg.second, status);
  if (status) return;
  int c = ++heap->count;
  while (c > 1 && before(seg, heap->slot[c / 2])) {
    heap->slot[c] = heap->slot[c / 2];
    if (!relabel(heap->slot[c], c / 2, c, hash, *tree2d, *tree3d)) {
      status = 1;
      return;
    }
    c /= 2;
  }
  heap->slot[c] = seg;
  add_segment_to_hash_table(hash, seg.first, seg.second, seg.length, c, status);
  if (status) return;
  float p[4];
  param_box(seg, p);
  if (insert_front_segment_into_tree(*tree2d, p[0], p[1], p[2], p[3], c) != 1) {
    status = 1;
    return;
  }
  insert_front_3d_segment_into_tree(*tree3d, box, c, status);
}
