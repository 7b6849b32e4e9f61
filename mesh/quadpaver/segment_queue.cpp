#include "mesh/quadpaver/segment_queue.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "model/store.h"

void (*front_segment_observer)(const PaveFrontSegment& seg, int entered) = nullptr;

void clear_segment_heap(SegmentHeap& heap) {
  heap.count = 0;
  heap.slot[0] = PaveFrontSegment{};
}

namespace {
float loop_score(const PaveFrontSegment& s) {
  const int t1 = s.st->loop_tag == 5000 ? 0 : s.st->loop_tag;
  const int t2 = s.en->loop_tag == 5000 ? 0 : s.en->loop_tag;
  if (t1 == t2) return float(t1);
  return t1 + t2 > 1 ? 1.5f : -1.0f;
}
}  // namespace

int compare_front_segments(const PaveFrontSegment& a, const PaveFrontSegment& b) {
  if (round_hole_mode == 1) {
    const int ha = a.st->hole == 1 && a.en->hole == 1, hb = b.st->hole == 1 && b.en->hole == 1;
    if (ha != hb) return ha ? 1 : -1;
    const float sa = loop_score(a), sb = loop_score(b);
    if (sa != sb) return sa > sb ? 1 : -1;
  }
  if ((a.kind == -2) != (b.kind == -2)) return a.kind == -2 ? 1 : -1;
  if (a.kind < 0 && b.kind >= 5) return 1;
  if (b.kind < 0 && a.kind >= 5) return -1;
  if (a.level != b.level) return a.level < b.level ? 1 : -1;
  if (a.kind != b.kind) return a.kind < b.kind ? 1 : -1;
  return a.length < b.length ? 1 : -1;
}

namespace {
bool heap_full(const SegmentHeap& heap) { return heap.count >= std::min(heap.cap, SEGMENT_HEAP_CAP); }

// Moves the parents that seg goes before down from the hole at p and
// answers the slot left for seg; moved(from, to) follows each move and
// stops the climb when it answers false (the slot answered is then -1).
template <class Moved>
int sift_up(SegmentHeap& heap, const PaveFrontSegment& seg, int p, Moved&& moved) {
  while (p != 1 && compare_front_segments(seg, heap.slot[p / 2]) == 1) {
    heap.slot[p] = heap.slot[p / 2];
    if (!moved(p / 2, p)) return -1;
    p /= 2;
  }
  return p;
}
}  // namespace

void insert_into_segment_heap(SegmentHeap& heap, const PaveFrontSegment& seg, int& status) {
  status = heap_full(heap) ? 1 : 0;
  if (status) return;
  heap.slot[sift_up(heap, seg, ++heap.count, [](int, int) { return true; })] = seg;
}

// The hash: by_slot holds each slot's entry; table maps the node pair to
// the slot by linear probing, with backward-shift removal so that no
// tombstone is left behind.
namespace {
uint32_t pair_cell(const ElemNode* st, const ElemNode* en) {
  uint64_t h = uint64_t(reinterpret_cast<uintptr_t>(st)) * 0x9E3779B97F4A7C15ull;
  h ^= uint64_t(reinterpret_cast<uintptr_t>(en)) + 0x632BE59BD9B4E019ull + (h << 6) + (h >> 2);
  h ^= h >> 29;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 32;
  return uint32_t(h) & (SEGMENT_HASH_SIZE - 1);
}

// The table cell that holds slot position, or -1.
int cell_of(const SegmentHash& hash, int position) {
  const SegmentHashEntry& e = hash.by_slot[position];
  if (e.position != position) return -1;
  for (uint32_t c = pair_cell(e.st, e.en);; c = (c + 1) & (SEGMENT_HASH_SIZE - 1)) {
    if (hash.table[c] == 0) return -1;
    if (hash.table[c] == position) return int(c);
  }
}

void fill_tree_box(const PaveFrontSegment& s, double* uv, float* box) {
  uv[0] = std::min(s.st->u, s.en->u), uv[1] = std::min(s.st->v, s.en->v);
  uv[2] = std::max(s.st->u, s.en->u), uv[3] = std::max(s.st->v, s.en->v);
  calc_segment_box_3d(&NODXYZ[s.st->node][0], &NODXYZ[s.en->node][0], box);
}

// Moves the indexes of the segment now stored at to from slot from.
void rekey_all(SegmentHeap& heap, SegmentHash& hash, FrontSegmentTreeNode* fst, Front3dSegmentTree* f3d,
               int from, int to, int& status) {
  rekey_segment_in_hash(hash, from, to);
  double uv[4];
  float box[6];
  fill_tree_box(heap.slot[to], uv, box);
  update_front_segment_hep_id(fst, from, uv[0], uv[1], uv[2], uv[3], to);
  int st = 0;
  rekey_front_3d_segment(f3d, from, box, to, st);
  if (st) status = 1;
}

void remove_indexes(SegmentHeap& heap, SegmentHash& hash, FrontSegmentTreeNode*& fst, Front3dSegmentTree* f3d,
                    int position, int& status) {
  double uv[4];
  float box[6];
  fill_tree_box(heap.slot[position], uv, box);
  if (front_segment_observer) front_segment_observer(heap.slot[position], 0);
  remove_segment_from_hash(hash, position);
  delete_front_segment_from_tree(&fst, uv[0], uv[1], uv[2], uv[3], position);
  int st = 0;
  delete_front_3d_segment_from_tree(f3d, box, position, st);
  if (st) status = 1;
}

// Fills the hole at p with last (held until now at slot from), sifting
// it down only.
void sift_down_into(SegmentHeap& heap, SegmentHash& hash, FrontSegmentTreeNode* fst, Front3dSegmentTree* f3d,
                    int p, const PaveFrontSegment& last, int from, int& status) {
  while (2 * p <= heap.count) {
    int c = 2 * p;
    if (c + 1 <= heap.count && compare_front_segments(heap.slot[c + 1], heap.slot[c]) == 1) ++c;
    if (compare_front_segments(heap.slot[c], last) != 1) break;
    heap.slot[p] = heap.slot[c];
    rekey_all(heap, hash, fst, f3d, c, p, status);
    p = c;
  }
  heap.slot[p] = last;
  if (p != from) rekey_all(heap, hash, fst, f3d, from, p, status);
}
}  // namespace

void clear_segment_hash(SegmentHash& hash) {
  hash.count = 0;
  for (auto& e : hash.by_slot) e = SegmentHashEntry{};
  std::fill(std::begin(hash.table), std::end(hash.table), 0);
}

void add_segment_to_hash(SegmentHash& hash, const PaveFrontSegment& seg, int position, int& status) {
  status = 1;
  if (position < 1 || position > SEGMENT_HEAP_CAP || hash.by_slot[position].position != 0) return;
  hash.by_slot[position] = SegmentHashEntry{seg.st, seg.en, seg.length, position};
  uint32_t c = pair_cell(seg.st, seg.en);
  while (hash.table[c] != 0) c = (c + 1) & (SEGMENT_HASH_SIZE - 1);
  hash.table[c] = position;
  ++hash.count;
  status = 0;
}

void remove_segment_from_hash(SegmentHash& hash, int position) {
  if (position < 1 || position > SEGMENT_HEAP_CAP) return;
  int c = cell_of(hash, position);
  if (c < 0) return;
  hash.by_slot[position] = SegmentHashEntry{};
  --hash.count;
  // Backward shift: pull later cells of the run into the hole when their
  // home cell does not lie after the hole.
  uint32_t hole = uint32_t(c);
  for (uint32_t j = (hole + 1) & (SEGMENT_HASH_SIZE - 1); hash.table[j] != 0;
       j = (j + 1) & (SEGMENT_HASH_SIZE - 1)) {
    const SegmentHashEntry& e = hash.by_slot[hash.table[j]];
    const uint32_t home = pair_cell(e.st, e.en);
    const uint32_t dist_j = (j - home) & (SEGMENT_HASH_SIZE - 1);
    const uint32_t dist_hole = (hole - home) & (SEGMENT_HASH_SIZE - 1);
    if (dist_hole <= dist_j) {
      hash.table[hole] = hash.table[j];
      hole = j;
    }
  }
  hash.table[hole] = 0;
}

void rekey_segment_in_hash(SegmentHash& hash, int old_position, int new_position) {
  if (old_position == new_position || new_position < 1 || new_position > SEGMENT_HEAP_CAP) return;
  const int c = cell_of(hash, old_position);
  if (c < 0 || hash.by_slot[new_position].position != 0) return;
  hash.table[c] = new_position;
  hash.by_slot[new_position] = hash.by_slot[old_position];
  hash.by_slot[new_position].position = new_position;
  hash.by_slot[old_position] = SegmentHashEntry{};
}

SegmentHashEntry* find_segment_in_hash(SegmentHash& hash, const ElemNode* st, const ElemNode* en, int& status) {
  status = hash.count == 0 ? 1 : 0;
  for (uint32_t c = pair_cell(st, en); hash.table[c] != 0; c = (c + 1) & (SEGMENT_HASH_SIZE - 1)) {
    SegmentHashEntry& e = hash.by_slot[hash.table[c]];
    if (e.st == st && e.en == en) return &e;
  }
  return nullptr;
}

void build_segment_hash(SegmentHash& hash, const SegmentHeap& heap, int& status) {
  clear_segment_hash(hash);
  status = 0;
  for (int k = 1; k <= heap.count && status == 0; ++k) add_segment_to_hash(hash, heap.slot[k], k, status);
}

void build_segment_trees(const SegmentHeap& heap, FrontSegmentTreeNode* fst, Front3dSegmentTree* f3d,
                         int& status) {
  status = 0;
  for (int k = 1; k <= heap.count; ++k) {
    double uv[4];
    float box[6];
    fill_tree_box(heap.slot[k], uv, box);
    if (!fst || !insert_front_segment_into_tree(fst, uv[0], uv[1], uv[2], uv[3], k)) {
      status = 1;
      return;
    }
    insert_front_3d(f3d, box, k, status);
    if (status) return;
  }
}

void pop_front_segment(PaveFrontSegment& result, SegmentHeap& heap, SegmentHash& hash,
                       FrontSegmentTreeNode*& fst, Front3dSegmentTree*& f3d, int& status) {
  status = 0;
  if (heap.count < 1) {
    status = 1;
    return;
  }
  result = heap.slot[1];
  const PaveFrontSegment last = heap.slot[heap.count];
  const int from = heap.count;
  remove_indexes(heap, hash, fst, f3d, 1, status);
  --heap.count;
  if (heap.count == 0) return;
  sift_down_into(heap, hash, fst, f3d, 1, last, from, status);
}

void delete_front_segment(SegmentHeap& heap, SegmentHash& hash, FrontSegmentTreeNode*& fst,
                          Front3dSegmentTree*& f3d, int position, int& status) {
  status = 0;
  if (heap.count < 1 || position < 1 || position > heap.count) {
    status = 1;
    return;
  }
  remove_indexes(heap, hash, fst, f3d, position, status);
  const int from = heap.count;
  --heap.count;
  if (position == from) return;
  // The former last segment fills the hole; it rises when it goes before
  // the hole's parent, so that slot 1 stays the best segment.
  const PaveFrontSegment last = heap.slot[from];
  if (position == 1 || compare_front_segments(last, heap.slot[position / 2]) != 1) {
    sift_down_into(heap, hash, fst, f3d, position, last, from, status);
    return;
  }
  const int p = sift_up(heap, last, position, [&](int a, int b) {
    rekey_all(heap, hash, fst, f3d, a, b, status);
    return true;
  });
  heap.slot[p] = last;
  rekey_all(heap, hash, fst, f3d, from, p, status);
}

void insert_front_segment(SegmentHeap& heap, SegmentHash& hash, FrontSegmentTreeNode*& fst,
                          Front3dSegmentTree*& f3d, const PaveFrontSegment& seg, int& status) {
  status = heap_full(heap) ? 1 : 0;
  if (status) return;
  const int p = sift_up(heap, seg, ++heap.count, [&](int a, int b) {
    rekey_all(heap, hash, fst, f3d, a, b, status);
    return status == 0;
  });
  if (p < 0) return;
  heap.slot[p] = seg;
  int st = 0;
  add_segment_to_hash(hash, seg, p, st);
  if (st) status = 1;
  double uv[4];
  float box[6];
  fill_tree_box(seg, uv, box);
  if (!fst || !insert_front_segment_into_tree(fst, uv[0], uv[1], uv[2], uv[3], p)) status = 1;
  insert_front_3d(f3d, box, p, st);
  if (st) status = 1;
  if (front_segment_observer) front_segment_observer(seg, 1);
}
