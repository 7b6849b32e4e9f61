#include "model/set_records.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "base/messages.h"
#include "model/kernel_units.h"
#include "model/record_blocks.h"

int NSPCSET = 0;
int SPCSETID[SPCSET_MAX + 1];
int SPCSETCNT[SPCSET_MAX + 1];
int NVELNOD = 0;
int NVELELM = 0;
int NNSET = 0, NNSETDEF = 0;
int NSETID[NODESET_MAX + 1];
int NTEMPSET = 0;
int TEMPSETCNT[TEMPSET_MAX + 1];
int NINTF = 0;
int CNODCNT[INTF_SLOTS + 1];
int CNODLIST[CNODLIST_SLOTS + 1];
int NCNODLIST = 0;
float NODVAL[NODE_SLOTS + 1];
int NODLCS[NODE_SLOTS + 1];
int NLCS = 0;

namespace {

int clamp_count(int n, int cap) { return n < 0 ? 0 : (n > cap ? cap : n); }

bool write_chain(const int* values, int n, int unit) {
  int st = 0;
  const int chunk = SETREC_CHUNK, mode = BLK_INT;
  WRITEBLK(nullptr, values + 1, nullptr, unit, n, chunk, mode, st);
  return st == 0;
}

bool read_chain(int* values, int n, int unit) {
  int st = 0;
  const int chunk = SETREC_CHUNK, no_len = 0, kind = BLK_INT;
  READBLK(nullptr, values + 1, nullptr, no_len, unit, n, chunk, kind, st);
  return st == BLK_READ_OK;
}

struct VelNodeRecord {
  std::int32_t node;
  float t[3];
  float r[3];
};
static_assert(sizeof(VelNodeRecord) == 28);
struct VelElemRecord {
  std::int32_t elem;
  float value;
};
static_assert(sizeof(VelElemRecord) == 8);

inline bool nonzero(float v) { return v > 0.0f || v < 0.0f; }

}  // namespace

void WRINTREC(const int* values, const int& n, const int& unit, int& status) {
  status = -1;
  if (n < 1 || n > NODE_SLOTS) return;
  if (write_chain(values, n, unit) && unit_flush(unit) == 0) status = 1;
}

void RDINTREC(int* values, const int& n, const int& unit, int& status) {
  status = -1;
  std::memset(values + 1, 0, sizeof(int) * std::size_t(clamp_count(NNODE, NODE_SLOTS)));
  if (n < 1 || n > NODE_SLOTS) return;
  if (read_chain(values, n, unit)) status = 1;
}

void WR2INTREC(const int* a, const int* b, const int& n, const int& unit, int& status) {
  status = -1;
  if (n < 1 || n > NODE_SLOTS) return;
  if (write_chain(a, n, unit) && write_chain(b, n, unit) && unit_flush(unit) == 0) status = 1;
}

void RD2INTREC(int* a, int* b, const int& n, const int& unit, int& status) {
  status = -1;
  int clear = clamp_count(NNODE > n ? NNODE : n, NODE_SLOTS);
  std::memset(a + 1, 0, sizeof(int) * std::size_t(clear));
  std::memset(b + 1, 0, sizeof(int) * std::size_t(clear));
  if (n < 1 || n > NODE_SLOTS) return;
  if (read_chain(a, n, unit) && read_chain(b, n, unit)) status = 1;
}

void WRVELSET(float (*trans)[3], float (*rot)[3], int& node_count, const float* elem_values,
              int& elem_count, const int& unit, int& status) {
  status = -1;
  if (node_count > 0) {
    node_count = 0;
    const int nn = clamp_count(NNODE, NODE_SLOTS);
    for (int c = 1; c <= nn; ++c) {
      const float* t = trans[c];
      const float* r = rot[c];
      if (!(nonzero(t[0]) || nonzero(t[1]) || nonzero(t[2]) || nonzero(r[0]) || nonzero(r[1]) ||
            nonzero(r[2])))
        continue;
      VelNodeRecord rec{c, {t[0], t[1], t[2]}, {r[0], r[1], r[2]}};
      if (unit_write(unit, &rec, sizeof rec) != 0) return;
      ++node_count;
    }
  }
  if (elem_count > 0) {
    elem_count = 0;
    const int ne = clamp_count(NELEM, ELEM_SLOTS);
    for (int i = 1; i <= ne; ++i) {
      if (!nonzero(elem_values[i])) continue;
      VelElemRecord rec{i, elem_values[i]};
      if (unit_write(unit, &rec, sizeof rec) != 0) return;
      ++elem_count;
    }
  }
  if (unit_flush(unit) != 0) return;
  status = 1;
}

void RDVELSET(float (*trans)[3], float (*rot)[3], const int& node_count, float* elem_values,
              const int& elem_count, const int& unit, float& scale, int& status) {
  scale = 1.0f;
  const int nn = clamp_count(NNODE, NODE_SLOTS);
  std::memset(trans + 1, 0, sizeof(float[3]) * std::size_t(nn));
  std::memset(rot + 1, 0, sizeof(float[3]) * std::size_t(nn));
  status = -1;
  if (node_count >= 1) {
    int r = 0;
    for (; r < node_count; ++r) {
      VelNodeRecord rec{};
      int st = read_exact_record(unit, &rec, sizeof rec);
      if (st == BLK_READ_EOF) break;
      if (st != BLK_READ_OK || rec.node < 1 || rec.node > nn) {
        ring_bell();
        store_msg(100002, unit_path(unit));
        return;
      }
      std::memcpy(trans[rec.node], rec.t, sizeof rec.t);
      std::memcpy(rot[rec.node], rec.r, sizeof rec.r);
    }
    if (r == node_count) status = 1;
  }
  const int ne = clamp_count(NELEM, ELEM_SLOTS);
  std::memset(elem_values + 1, 0, sizeof(float) * std::size_t(ne));
  if (elem_count < 1) return;
  status = -1;
  for (int r = 0; r < elem_count; ++r) {
    VelElemRecord rec{};
    int st = read_exact_record(unit, &rec, sizeof rec);
    if (st != BLK_READ_OK || rec.elem < 1 || rec.elem > ne) {
      ring_bell();
      store_msg(100003, unit_path(unit));
      return;
    }
    elem_values[rec.elem] = rec.value;
  }
  status = 1;
}

void PACKREALS(const int& n, const float* values, int* packed, int& code) {
  code = 0;
  for (int i = 0; i < n; ++i) {
    const double v = values[i];
    const double a = std::fabs(v);
    double factor;
    int digit;
    if (a <= 1e-6) factor = 1e12, digit = 1;
    else if (a <= 1.0) factor = 1e6, digit = 2;
    else if (a <= 1e3) factor = 1e3, digit = 0;
    else if (a < 1e6) factor = 1.0, digit = 3;
    else factor = 1e-3, digit = 4;
    packed[i] = static_cast<int>(std::lround(v * factor));
    code = code * 10 + digit;
  }
}

float UNPACKREAL(const int& packed, const int& digit) {
  static constexpr double kScale[5] = {1e-3, 1e-12, 1e-6, 1.0, 1e3};
  const int d = digit >= 0 && digit <= 4 ? digit : 3;
  return static_cast<float>(packed * kScale[d]);
}

int COMBINEDOF(const int& a, const int& b) {
  bool has[7] = {};
  const int codes[2] = {a % 1000000, b % 1000000};
  for (int code : codes)
    for (int c = code < 0 ? -code : code; c > 0; c /= 10)
      if (c % 10 >= 1 && c % 10 <= 6) has[c % 10] = true;
  int out = 0;
  for (int d = 1; d <= 6; ++d)
    if (has[d]) out = out * 10 + d;
  const int system = a / 1000000 != 0 ? a / 1000000 : b / 1000000;
  return system * 1000000 + out;
}
