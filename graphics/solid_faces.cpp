#include "graphics/solid_faces.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>

#include "base/messages.h"
#include "edit/active_window.h"
#include "geometry/sort_box_frame.h"
#include "graphics/standard_views.h"
#include "model/kernel_units.h"

int FACETABLE = 0;

namespace {

constexpr int SAVE_RECORD_BLOCK = 6000;
constexpr int SAVE_CODE_BLOCK = 60000;
constexpr float PAIR_TOL = 0.001f;
constexpr float PAIR_TOL2 = 1.0000001e-6f;
constexpr int MSG_TOO_MANY = 102712;

// Faces by local node numbers (1 = record word 3), as the face tag numbers
// them; 0 ends a triangle.
constexpr int TET_FACES[4][4] = {{3, 2, 1, 0}, {1, 2, 4, 0}, {2, 3, 4, 0}, {3, 1, 4, 0}};
constexpr int WEDGE_FACES[5][4] = {{3, 2, 1, 0}, {1, 2, 5, 4}, {2, 3, 6, 5}, {3, 1, 4, 6}, {4, 5, 6, 0}};
constexpr int HEX_FACES[6][4] = {{4, 3, 2, 1}, {1, 2, 6, 5}, {2, 3, 7, 6},
                                 {3, 4, 8, 7}, {4, 1, 5, 8}, {5, 6, 7, 8}};

int element_nodes(int e) {
  const int n = ELNNODE(ELCODE[e]);
  return n < 0 ? 0 : (n > 8 ? 8 : n);
}

bool is_solid(int e) {
  const int t = ELTYPE(ELCODE[e]);
  return t == ELT_SOLID || t == ELT_TSHELL;
}

bool in_clip_box(const int (*elemrec)[ELEMREC_WORDS], int e) {
  if (CLIPON != 1) return true;
  int inside = -1;
  NODESINCLIP(element_nodes(e), &elemrec[e][2], inside);
  return inside == 1;
}

bool taken(const int (*elemrec)[ELEMREC_WORDS], int e) {
  const int part = ELPART(ELCODE[e]);
  if (part < 1 || part > PART_SLOTS || PARTON[part] < 1 || !is_solid(e)) return false;
  return in_clip_box(elemrec, e);
}

// The face table of a solid by its node count (nullptr: no faces).
const int (*faces_of(int nnode, int& count))[4] {
  switch (nnode) {
    case 4: count = 4; return TET_FACES;
    case 6: count = 5; return WEDGE_FACES;
    case 8: count = 6; return HEX_FACES;
    default: count = 0; return nullptr;
  }
}

void refuse_size(int limit) {
  ring_bell();
  char text[16];
  std::snprintf(text, sizeof text, "%7d", limit);
  print_msg(MSG_TOO_MANY, text);
}

void progress(int number, int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%6d", value);
  print_msg(number, text);
}

bool write_element_table(int n) {
  if (unit_rewind(LUNSCR) != 0) return false;
  const std::int32_t count = n;
  if (unit_write(LUNSCR, &count, sizeof count) != 0) return false;
  for (int at = 1; at <= n; at += SAVE_RECORD_BLOCK) {
    const int k = n - at + 1 < SAVE_RECORD_BLOCK ? n - at + 1 : SAVE_RECORD_BLOCK;
    if (unit_write(LUNSCR, ELEMREC[at], std::size_t(k) * sizeof ELEMREC[0]) != 0) return false;
  }
  for (int at = 1; at <= n; at += SAVE_CODE_BLOCK) {
    const int k = n - at + 1 < SAVE_CODE_BLOCK ? n - at + 1 : SAVE_CODE_BLOCK;
    if (unit_write(LUNSCR, ELCODE[at], std::size_t(k) * sizeof ELCODE[0]) != 0) return false;
  }
  return unit_flush(LUNSCR) == 0 && unit_rewind(LUNSCR) == 0;
}

// Cells of a grid a little coarser than the pairing tolerance: two
// centroids within the tolerance on every axis lie in the same or in
// neighbouring cells.
constexpr double CELL = 0.0011;
constexpr std::int64_t NO_CELL = INT64_MIN;

std::int64_t cell_of(float v) {
  if (!std::isfinite(v)) return NO_CELL;
  const double c = std::floor(double(v) / CELL);
  if (c > 4e18 || c < -4e18) return NO_CELL;
  return std::int64_t(c);
}

struct Bucket {
  std::int64_t x, y, z;
  int head;  // first face (sorted position) of the cell still to be looked at
  int tail;
};

class CellTable {
 public:
  explicit CellTable(int n) {
    std::size_t size = 16;
    while (size < std::size_t(n) * 2) size *= 2;
    buckets_.assign(size, Bucket{0, 0, 0, -1, -1});
    mask_ = size - 1;
  }
  Bucket* find(std::int64_t x, std::int64_t y, std::int64_t z, bool create) {
    std::size_t h = hash(x, y, z) & mask_;
    for (;;) {
      Bucket& b = buckets_[h];
      if (b.head < 0 && b.tail < 0) {
        if (!create) return nullptr;
        b.x = x;
        b.y = y;
        b.z = z;
        return &b;
      }
      if (b.x == x && b.y == y && b.z == z) return &b;
      h = (h + 1) & mask_;
    }
  }

 private:
  static std::size_t hash(std::int64_t x, std::int64_t y, std::int64_t z) {
    std::uint64_t h = std::uint64_t(x) * 0x9E3779B97F4A7C15ull;
    h ^= std::uint64_t(y) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
    h ^= std::uint64_t(z) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
    return std::size_t(h ^ (h >> 29));
  }
  std::vector<Bucket> buckets_;
  std::size_t mask_ = 0;
};

// Pairs the faces whose centroids lie within the tolerance: going through
// the faces in ascending x, each unpaired face pairs with the first later
// unpaired face (in that order) within 0.001 on every axis and 1e-3 in
// distance, and both are dropped (tag 0). This is the pairing of a sweep
// along x, found through a grid of cells so that faces in one plane of
// constant x are not scanned against each other. key, y and z are in
// sorted order; order maps a sorted position to its face.
void pair_faces(int n, const float* key, const float* y, const float* z, const int* order, int* tag,
                int mode) {
  std::vector<std::int64_t> cx(n), cy(n), cz(n);
  std::vector<int> next(n, -1);
  CellTable cells(n);
  for (int p = 0; p < n; ++p) {
    cx[p] = cell_of(key[p]);
    cy[p] = cell_of(y[p]);
    cz[p] = cell_of(z[p]);
    if (cx[p] == NO_CELL || cy[p] == NO_CELL || cz[p] == NO_CELL) continue;  // never pairs
    Bucket* b = cells.find(cx[p], cy[p], cz[p], true);
    if (b->tail >= 0)
      next[b->tail] = p;
    else
      b->head = p;
    b->tail = p;
  }
  auto live = [&](int p) { return tag[order[p] - 1] != 0; };
  for (int j = 0; j < n; ++j) {
    if (mode == 1 && (j + 1) % 5000 == 0) progress(102715, j + 1);
    if (!live(j) || cx[j] == NO_CELL || cy[j] == NO_CELL || cz[j] == NO_CELL) continue;
    int best = n;
    // Later faces lie at the same x or beyond: the cell column of j and
    // the next one.
    for (int a = 0; a <= 1; ++a)
      for (int b = -1; b <= 1; ++b)
        for (int c = -1; c <= 1; ++c) {
          Bucket* cell = cells.find(cx[j] + a, cy[j] + b, cz[j] + c, false);
          if (!cell) continue;
          // Faces up to j, or paired already, are never candidates again.
          while (cell->head >= 0 && (cell->head <= j || !live(cell->head))) cell->head = next[cell->head];
          for (int p = cell->head; p >= 0 && p < best; p = next[p]) {
            if (!live(p)) continue;
            const float dx = key[p] - key[j], dy = y[p] - y[j], dz = z[p] - z[j];
            if (std::fabs(dx) > PAIR_TOL || std::fabs(dy) > PAIR_TOL || std::fabs(dz) > PAIR_TOL) continue;
            if (dx * dx + dy * dy + dz * dz <= PAIR_TOL2) {
              best = p;
              break;
            }
          }
        }
    if (best < n) {
      tag[order[j] - 1] = 0;
      tag[order[best] - 1] = 0;
    }
  }
}

bool kept(const int (*elemrec)[ELEMREC_WORDS], int e, int mode) {
  if (is_solid(e)) return false;
  if (mode == 3 && elemrec[e][1] == 1) return false;
  return in_clip_box(elemrec, e);
}

}  // namespace

void NODECENTROID(const int& n, const int* nodes, float* centroid, const float (*xyz)[3]) {
  float s[3] = {0, 0, 0};
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < 3; ++j) s[j] += xyz[nodes[i]][j];
  for (int j = 0; j < 3; ++j) centroid[j] = n >= 1 ? s[j] / float(n) : 0.0f;
}

void SOLFACELIST(int& status, const int& mode) { SOLFACELIST(NODEID, NODXYZ, ELEMREC, status, mode); }

void SOLFACELIST(int* nodeid, float (*nodxyz)[3], int (*elemrec)[ELEMREC_WORDS], int& status,
                 const int& mode) {
  if (!WORK6M) return;
  status = -1;
  const int ne = NELEM < 0 ? 0 : (NELEM > ELEM_SLOTS ? ELEM_SLOTS : NELEM);

  long long count = 0;
  for (int e = 1; e <= ne; ++e) {
    if (!taken(elemrec, e)) continue;
    int nf = 0;
    faces_of(element_nodes(e), nf);
    count += nf;
  }
  if (count < 1 && mode != 3) return;
  if (count > SOLFACE_LIMIT) {
    refuse_size(SOLFACE_LIMIT);
    status = -2;
    return;
  }

  // The key (centroid x) and the tag (element * 100 + face, 0 once
  // shared) are the two halves of the work buffer.
  float* key = reinterpret_cast<float*>(WORK6M);
  int* tag = WORK6M + WORK6M_WORDS / 2;
  std::vector<float> cy, cz;
  std::vector<int> order;
  try {
    cy.resize(std::size_t(count));
    cz.resize(std::size_t(count));
    order.resize(std::size_t(count));
  } catch (const std::bad_alloc&) {
    FLAGUSEDNODE(nodeid, elemrec);
    return;
  }
  int n = 0;
  for (int e = 1; e <= ne; ++e) {
    if (!taken(elemrec, e) || (mode == 3 && elemrec[e][1] == 1)) continue;
    int nf = 0;
    const int(*faces)[4] = faces_of(element_nodes(e), nf);
    for (int f = 0; f < nf; ++f) {
      int nodes[4];
      const int k = faces[f][3] == 0 ? 3 : 4;
      for (int i = 0; i < k; ++i) nodes[i] = elemrec[e][1 + faces[f][i]];
      float c[3];
      NODECENTROID(k, nodes, c, nodxyz);
      key[n] = c[0];
      cy[n] = c[1];
      cz[n] = c[2];
      tag[n] = e * 100 + f + 1;
      ++n;
    }
  }
  if (mode == 1) {
    progress(102713, n);
    if (n < 1) {
      FLAGUSEDNODE(nodeid, elemrec);
      return;
    }
    print_msg(102714, "");
  }

  if (n >= 1) {
    for (int i = 0; i < n; ++i) order[i] = i + 1;
    HEAPSORTR1(n, key, order.data());
    std::vector<float> sy(n), sz(n);
    for (int p = 0; p < n; ++p) {
      sy[p] = cy[order[p] - 1];
      sz[p] = cz[order[p] - 1];
    }
    pair_faces(n, key, sy.data(), sz.data(), order.data(), tag, mode);
    if (mode == 1) print_msg(102716, "");
  }
  int outer = 0;
  for (int i = 0; i < n; ++i)
    if (tag[i] != 0) ++outer;
  int keep = 0;
  if (mode != 1)
    for (int e = 1; e <= ne; ++e)
      if (kept(elemrec, e, mode)) ++keep;
  const int room = ELEMCAP < ELEM_SLOTS ? ELEMCAP : ELEM_SLOTS;
  if (outer + keep > room) {
    refuse_size(room);
    status = -2;
    return;
  }

  // The real table goes to the element save file before anything changes;
  // without it the caller could not restore the model.
  std::vector<int> kept_records;
  std::vector<unsigned char> kept_codes;
  try {
    kept_records.reserve(std::size_t(keep) * ELEMREC_WORDS);
    kept_codes.reserve(std::size_t(keep) * ELCODE_BYTES);
  } catch (const std::bad_alloc&) {
    FLAGUSEDNODE(nodeid, elemrec);
    return;
  }
  if (!write_element_table(ne)) {
    FLAGUSEDNODE(nodeid, elemrec);
    return;
  }
  if (mode != 1)
    for (int e = 1; e <= ne; ++e)
      if (kept(elemrec, e, mode)) {
        kept_records.insert(kept_records.end(), elemrec[e], elemrec[e] + ELEMREC_WORDS);
        kept_codes.insert(kept_codes.end(), ELCODE[e], ELCODE[e] + ELCODE_BYTES);
      }

  // The outer faces in the order they were generated, then the kept
  // elements; face records also go to the face file.
  std::vector<std::int32_t> face_records;
  try {
    face_records.resize(std::size_t(outer) * ELEMREC_WORDS);
  } catch (const std::bad_alloc&) {
    FLAGUSEDNODE(nodeid, elemrec);
    return;
  }
  const bool face_file = unit_is_open(LUNFAC) && unit_rewind(LUNFAC) == 0;
  std::int32_t* rec = face_records.data();
  for (int i = 0; i < n; ++i) {
    if (tag[i] == 0) continue;
    const int e = tag[i] / 100, f = tag[i] % 100;
    int nf = 0;
    const int(*faces)[4] = faces_of(element_nodes(e), nf);
    const int k = faces[f - 1][3] == 0 ? 3 : 4;
    rec[0] = elemrec[e][0];
    rec[1] = f;
    for (int j = 0; j < 4; ++j) rec[2 + j] = j < k ? elemrec[e][1 + faces[f - 1][j]] : 0;
    rec[6] = ELPART(ELCODE[e]);
    rec[7] = k;
    rec[8] = rec[9] = 0;
    if (face_file) unit_write(LUNFAC, rec, ELEMREC_WORDS * sizeof *rec);
    rec += ELEMREC_WORDS;
  }
  if (face_file) unit_rewind(LUNFAC);
  int m = 0;
  for (int i = 0; i < outer; ++i) {
    const std::int32_t* face = &face_records[std::size_t(i) * ELEMREC_WORDS];
    ++m;
    const int part = face[6], k = face[7];
    for (int w = 0; w < ELEMREC_WORDS; ++w) elemrec[m][w] = w < 6 ? face[w] : 0;
    SETELCODE(ELCODE[m], ELT_SHELL, part, k, 0, 0, 0);
  }
  for (int i = 0; i < keep; ++i) {
    ++m;
    std::memcpy(elemrec[m], &kept_records[std::size_t(i) * ELEMREC_WORDS], sizeof elemrec[0]);
    std::memcpy(ELCODE[m], &kept_codes[std::size_t(i) * ELCODE_BYTES], ELCODE_BYTES);
  }
  NELEM = m;
  status = 1;
  FACETABLE = 1;
  if (mode == 1) progress(102717, outer);
  FLAGUSEDNODE(nodeid, elemrec);
}

bool read_saved_element_table(int& n, std::vector<int>& records, std::vector<unsigned char>& codes) {
  if (unit_rewind(LUNSCR) != 0) return false;
  std::int32_t count = 0;
  std::size_t got = 0;
  if (unit_read(LUNSCR, &count, sizeof count, &got) != 0 || got != sizeof count) return false;
  if (count < 0 || count > ELEM_SLOTS || count > ELEMCAP) return false;
  std::vector<int> r;
  std::vector<unsigned char> c;
  try {
    r.resize(std::size_t(count) * ELEMREC_WORDS);
    c.resize(std::size_t(count) * ELCODE_BYTES);
  } catch (const std::bad_alloc&) {
    return false;
  }
  for (int at = 0; at < count; at += SAVE_RECORD_BLOCK) {
    const int k = count - at < SAVE_RECORD_BLOCK ? count - at : SAVE_RECORD_BLOCK;
    const std::size_t bytes = std::size_t(k) * ELEMREC_WORDS * sizeof(int);
    if (unit_read(LUNSCR, &r[std::size_t(at) * ELEMREC_WORDS], bytes, &got) != 0 || got != bytes) return false;
  }
  for (int at = 0; at < count; at += SAVE_CODE_BLOCK) {
    const int k = count - at < SAVE_CODE_BLOCK ? count - at : SAVE_CODE_BLOCK;
    const std::size_t bytes = std::size_t(k) * ELCODE_BYTES;
    if (unit_read(LUNSCR, &c[std::size_t(at) * ELCODE_BYTES], bytes, &got) != 0 || got != bytes) return false;
  }
  unit_rewind(LUNSCR);
  n = count;
  records.swap(r);
  codes.swap(c);
  return true;
}

bool restore_element_table() {
  FACETABLE = 0;
  int n = 0;
  std::vector<int> records;
  std::vector<unsigned char> codes;
  if (!read_saved_element_table(n, records, codes)) return false;
  if (n > 0) {
    std::memcpy(ELEMREC[1], records.data(), records.size() * sizeof(int));
    std::memcpy(ELCODE[1], codes.data(), codes.size());
  }
  NELEM = n;
  return true;
}
