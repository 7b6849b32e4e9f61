#include "graphics/node_hash.h"

#include <cmath>

#include "model/nodes_elements.h"

namespace {

constexpr double NEAR = 1e-4;
constexpr int BUCKET_SLOTS = 16;

struct NodeHash {
  double lo[3] = {0, 0, 0};
  double hi[3] = {0, 0, 0};
  int axis = 0;
  int buckets = 0;
  int size = 0;
  int used = 0;
  int slots[NODEHASH_SLOTS];
};

NodeHash NODEHASH;

// The first slot to look at for a point: 16 slots a bucket along the axis;
// slot 0 for a point outside the bounds, for bounds without extent and for
// coordinates that are not numbers.
int start_slot(double c) {
  const NodeHash& t = NODEHASH;
  const double lo = t.lo[t.axis], extent = t.hi[t.axis] - lo;
  if (!(extent > 0) || !std::isfinite(extent) || !std::isfinite(c)) return 0;
  const double b = (c - lo) / extent * t.buckets;
  if (!(b >= 0) || b >= double(t.size)) return 0;
  const long long slot = BUCKET_SLOTS * static_cast<long long>(b);
  return slot < t.size ? int(slot) : 0;
}

double along(double x, double y, double z) {
  return NODEHASH.axis == 0 ? x : (NODEHASH.axis == 1 ? y : z);
}

}  // namespace

int init_node_hash(int, int n, double xmin, double xmax, double ymin, double ymax, double zmin,
                   double zmax) {
  NodeHash& t = NODEHASH;
  const long long want = n > 0 ? 3LL * n : 0;
  t.size = int(want < NODEHASH_SLOTS ? want : NODEHASH_SLOTS);
  // Sixteen slots a bucket over the table as it is: a table capped below
  // three slots a node keeps its buckets inside it (a bucket count taken
  // from the uncapped size would start most nodes at slot 0).
  t.buckets = t.size / BUCKET_SLOTS >= 1 ? t.size / BUCKET_SLOTS : 1;
  t.lo[0] = xmin, t.hi[0] = xmax;
  t.lo[1] = ymin, t.hi[1] = ymax;
  t.lo[2] = zmin, t.hi[2] = zmax;
  const double dx = xmax - xmin, dy = ymax - ymin, dz = zmax - zmin;
  t.axis = (dx > dz && dx > dy) ? 0 : ((dy > dz && dy > dx) ? 1 : 2);
  t.used = 0;
  for (int i = 0; i < t.size; ++i) t.slots[i] = -1;
  return 1;
}

int add_node_hash(int node, double x, double y, double z) {
  NodeHash& t = NODEHASH;
  if (node < 1 || t.used >= t.size) return -1;
  int slot = start_slot(along(x, y, z));
  while (t.slots[slot] != -1) slot = slot + 1 < t.size ? slot + 1 : 0;
  t.slots[slot] = node;
  ++t.used;
  return slot;
}

int find_node_hash(double x, double y, double z) {
  const NodeHash& t = NODEHASH;
  if (t.size <= 0) return -1;
  int slot = start_slot(along(x, y, z));
  for (int probes = 0; probes < t.size && t.slots[slot] >= 1; ++probes) {
    float p[3];
    if (get_node_xyz(t.slots[slot], p) == 0) {
      const double dx = p[0] - x, dy = p[1] - y, dz = p[2] - z;
      if (std::sqrt(dx * dx + dy * dy + dz * dz) < NEAR) return t.slots[slot];
    }
    slot = slot + 1 < t.size ? slot + 1 : 0;
  }
  return -1;
}

void clear_node_hash() {
  NODEHASH.axis = 0;
  NODEHASH.buckets = 0;
  NODEHASH.size = 0;
  NODEHASH.used = 0;
}

int node_hash_axis() { return NODEHASH.axis; }
int node_hash_size() { return NODEHASH.size; }
