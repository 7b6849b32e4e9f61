#include "edit/edit_kernel_hooks.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "app/messages.h"
#include "model/kernel_units.h"
#include "model/store.h"

void EXTNODE(const int&, int& capacity) { capacity = -1; }
void EXTELEM(const int&, int& capacity) { capacity = -1; }
void EXTLINE(const int&, int& capacity) { capacity = -1; }
void EXTLINEPT(const int&, int& capacity) { capacity = -1; }
void EXTSURF(const int&, int& capacity) { capacity = -1; }
void EXTTRIMPT(const int&, int& capacity) { capacity = -1; }

int* WORK4MQ[4];
int* WORK6MH[2];

void ALLOCWORK4M(int& status) {
  if (!WORK4M) WORK4M = static_cast<int*>(std::calloc(WORK4M_WORDS, sizeof(int)));
  if (!WORK4M) {
    status = -2;
    return;
  }
  for (int q = 0; q < 4; ++q) WORK4MQ[q] = WORK4M + q * (WORK4M_WORDS / 4);
  status = 1;
}

void ALLOCWORK6M(int& status) {
  if (!WORK6M) WORK6M = static_cast<int*>(std::calloc(WORK6M_WORDS, sizeof(int)));
  if (!WORK6M) {
    status = -2;
    return;
  }
  for (int h = 0; h < 2; ++h) WORK6MH[h] = WORK6M + h * (WORK6M_WORDS / 2);
  status = 1;
}

void FREEWORK4M() {
  std::free(WORK4M);
  WORK4M = nullptr;
  for (int*& q : WORK4MQ) q = nullptr;
}

void FREEWORK6M() {
  std::free(WORK6M);
  WORK6M = nullptr;
  for (int*& h : WORK6MH) h = nullptr;
}

namespace {

struct VecRecord {
  std::int32_t index;
  float v[3];
};
static_assert(sizeof(VecRecord) == 16);

void vecset_read_error(int unit) {
  ring_bell();
  store_msg(109001, unit_path(unit));
}

}  // namespace

void RDVECSET(float (*rows)[3], const int& count, int& kind, const int& unit, int& status) {
  status = 1;
  if (count <= 0) return;
  std::int32_t k = 0;
  if (unit_read(unit, &k, sizeof k) != 0) {
    status = -1;
    vecset_read_error(unit);
    return;
  }
  kind = k;
  int n = kind == 1 ? NNODE : NELEM;
  if (n < 0) n = 0;
  std::memset(rows + 1, 0, sizeof(float[3]) * std::size_t(n));
  for (int e = 0; e < count; ++e) {
    VecRecord r{};
    if (unit_read(unit, &r, sizeof r) != 0 || r.index < 1 || r.index > n) {
      status = -1;
      vecset_read_error(unit);
      return;
    }
    std::memcpy(rows[r.index], r.v, sizeof r.v);
  }
}

void WRVECSET(float (*rows)[3], int& count, const int& kind, const int& unit, int& status) {
  count = 0;
  status = 1;
  long start = unit_tell(unit);
  std::int32_t k = kind;
  if (start < 0 || unit_write(unit, &k, sizeof k) != 0) {
    status = -1;
    return;
  }
  int n = kind == 1 ? NNODE : NELEM;
  for (int i = 1; i <= n; ++i) {
    const float* v = rows[i];
    if (v[0] == 0.0f && v[1] == 0.0f && v[2] == 0.0f) continue;
    VecRecord r{i, {v[0], v[1], v[2]}};
    if (unit_write(unit, &r, sizeof r) != 0) {
      status = -1;
      return;
    }
    ++count;
  }
  if (count == 0 && unit_truncate_at(unit, start) != 0) status = -1;
}

int CLIPON = 0;
float CLIPBOX[6];

namespace {
bool in_clip_box(const float* p) {
  for (int k = 0; k < 3; ++k)
    if (p[k] < CLIPBOX[k] || p[k] > CLIPBOX[k + 3]) return false;
  return true;
}
}  // namespace

void NODESINCLIP(const int& count, const int* nodes, int& result) {
  result = -1;
  if (count <= 0 || !nodes) return;
  for (int i = 0; i < count; ++i) {
    int n = nodes[i];
    if (n < 1 || n > NODE_SLOTS || !in_clip_box(NODXYZ[n])) return;
  }
  result = 1;
}

void PTINCLIP(const float* xyz, const int& n, int& result) {
  result = n >= 1 && in_clip_box(xyz + 3 * std::size_t(n - 1)) ? 1 : -1;
}
