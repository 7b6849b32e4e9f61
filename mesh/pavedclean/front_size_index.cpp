#include "mesh/pavedclean/front_size_index.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "model/store.h"

namespace {
constexpr int LEAF_ITEMS = 8;
constexpr int MAX_DEPTH = 16;
// A cell counts as one term when its diagonal is below this share of its
// distance: the weighted centre leaves an error of the order of its square.
constexpr double OPENING = 0.2;

struct Item {
  const ElemNode* st;
  const ElemNode* en;
  double mid[3];
  double length;
};

struct Cell {
  double low[3], size;
  int depth;
  double n = 0, sl = 0, sl2 = 0, slm[3] = {0, 0, 0}, sl2m[3] = {0, 0, 0};
  std::vector<Item> items;  // a leaf's
  std::unique_ptr<Cell> child[8];
  bool leaf = true;

  void account(const Item& it, double sign) {
    n += sign, sl += sign * it.length, sl2 += sign * it.length * it.length;
    for (int k = 0; k < 3; ++k) slm[k] += sign * it.length * it.mid[k], sl2m[k] += sign * it.length * it.length * it.mid[k];
  }
  int octant(const double* p) const {
    int o = 0;
    for (int k = 0; k < 3; ++k)
      if (p[k] >= low[k] + size / 2) o |= 1 << k;
    return o;
  }
  Cell* child_for(const double* p) {
    const int o = octant(p);
    if (!child[o]) {
      auto c = std::make_unique<Cell>();
      for (int k = 0; k < 3; ++k) c->low[k] = low[k] + ((o >> k) & 1 ? size / 2 : 0);
      c->size = size / 2, c->depth = depth + 1;
      child[o] = std::move(c);
    }
    return child[o].get();
  }
};

double dist(const double* a, const double* b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

void midpoint(const PaveFrontSegment& s, double* m) {
  for (int k = 0; k < 3; ++k) m[k] = 0.5 * (double(NODXYZ[s.st->node][k]) + NODXYZ[s.en->node][k]);
}
}  // namespace

struct FrontSizeIndex::Impl {
  Cell root;
  // Where each segment went, so that a node that moved since does not
  // lose it.
  std::map<std::pair<const ElemNode*, const ElemNode*>, Item> where;

  void insert(Cell* c, const Item& it) {
    c->account(it, 1);
    while (!c->leaf) {
      c = c->child_for(it.mid);
      c->account(it, 1);
    }
    c->items.push_back(it);
    if (int(c->items.size()) <= LEAF_ITEMS || c->depth >= MAX_DEPTH) return;
    // Split the full leaf.
    c->leaf = false;
    std::vector<Item> items;
    items.swap(c->items);
    for (const Item& i : items) {
      Cell* d = c->child_for(i.mid);
      d->account(i, 1);
      d->items.push_back(i);
    }
  }
  // Leaves only split once full, so a child may itself be over full after
  // a split; that is harmless: its next insert splits it.

  void erase(const Item& it) {
    Cell* c = &root;
    c->account(it, -1);
    while (!c->leaf) {
      c = c->child_for(it.mid);
      c->account(it, -1);
    }
    for (size_t i = 0; i < c->items.size(); ++i)
      if (c->items[i].st == it.st && c->items[i].en == it.en) {
        c->items.erase(c->items.begin() + long(i));
        return;
      }
  }

  void sum(const Cell* c, const double* m, double& num, double& den) const {
    if (c->n < 0.5) return;
    if (c->leaf) {
      for (const Item& it : c->items) {
        const double d = dist(it.mid, m);
        if (d < 1e-5) continue;
        num += it.length * it.length / d;
        den += it.length / d;
      }
      return;
    }
    const double cl[3] = {c->slm[0] / c->sl, c->slm[1] / c->sl, c->slm[2] / c->sl};
    const double dl = c->sl > 0 ? dist(cl, m) : 0;
    if (c->sl2 > 0 && c->size * 1.7320508 < OPENING * dl) {
      const double cq[3] = {c->sl2m[0] / c->sl2, c->sl2m[1] / c->sl2, c->sl2m[2] / c->sl2};
      den += c->sl / dl;
      num += c->sl2 / dist(cq, m);
      return;
    }
    for (const auto& ch : c->child)
      if (ch) sum(ch.get(), m, num, den);
  }
};

FrontSizeIndex::FrontSizeIndex(const float* box) : impl_(std::make_unique<Impl>()) {
  double size = 0;
  for (int k = 0; k < 3; ++k) size = std::max(size, double(box[k + 3]) - box[k]);
  for (int k = 0; k < 3; ++k) impl_->root.low[k] = box[k];
  impl_->root.size = std::max(size, 1e-3) * 1.001;
  impl_->root.depth = 0;
}

FrontSizeIndex::~FrontSizeIndex() = default;

void FrontSizeIndex::add(const PaveFrontSegment& seg) {
  if (!seg.st || !seg.en) return;
  Item it{seg.st, seg.en, {0, 0, 0}, seg.length};
  midpoint(seg, it.mid);
  // A midpoint outside the cube is held at its side.
  const Cell& r = impl_->root;
  for (int k = 0; k < 3; ++k) it.mid[k] = std::clamp(it.mid[k], r.low[k], r.low[k] + r.size * 0.999999);
  const auto key = std::make_pair(seg.st, seg.en);
  if (impl_->where.count(key)) return;
  impl_->where[key] = it;
  impl_->insert(&impl_->root, it);
}

void FrontSizeIndex::remove(const PaveFrontSegment& seg) {
  const auto f = impl_->where.find(std::make_pair(seg.st, seg.en));
  if (f == impl_->where.end()) return;
  impl_->erase(f->second);
  impl_->where.erase(f);
}

int FrontSizeIndex::count() const { return int(impl_->where.size()); }

void FrontSizeIndex::estimate(const PaveFrontSegment& seg, float& size, int& err) const {
  err = 1;
  if (impl_->where.empty() || !seg.st || !seg.en) return;
  double m[3];
  midpoint(seg, m);
  double num = 0, den = 0;
  impl_->sum(&impl_->root, m, num, den);
  if (!(den > 0)) return;
  size = static_cast<float>(0.9 * (num / den) + 0.1 * seg.length);
  err = 0;
}
