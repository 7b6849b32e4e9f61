#include "model/record_blocks.h"

#include <cstdio>
#include <cstring>

#include "model/kernel_units.h"

int read_exact_record(int unit, void* data, std::size_t bytes) {
  std::size_t got = 0;
  if (unit_read(unit, data, bytes, &got) == 0) return got == bytes ? BLK_READ_OK : BLK_READ_ERROR;
  FILE* f = unit_stream(unit);
  return f && std::feof(f) ? BLK_READ_EOF : BLK_READ_ERROR;
}

namespace {

// Writes or reads n items of `item` bytes in records of b items.
int write_blocks(int unit, const void* data, int n, int b, std::size_t item) {
  if (n <= 0) return 0;
  if (b <= 0 || !data) return -1;
  const char* p = static_cast<const char*>(data);
  for (int first = 0; first < n; first += b) {
    int k = n - first < b ? n - first : b;
    if (unit_write(unit, p + std::size_t(first) * item, std::size_t(k) * item) != 0) return -1;
  }
  return 0;
}

int read_blocks(int unit, void* data, int n, int b, std::size_t item) {
  if (n == 0) return BLK_READ_OK;
  if (n < 0 || b <= 0 || item == 0 || !data) return BLK_READ_ERROR;
  char* p = static_cast<char*>(data);
  for (int first = 0; first < n; first += b) {
    int k = n - first < b ? n - first : b;
    int st = read_exact_record(unit, p + std::size_t(first) * item, std::size_t(k) * item);
    if (st != BLK_READ_OK) return st;
  }
  return BLK_READ_OK;
}

}  // namespace

void WRITEBLK(const float* floats, const int* ints, const unsigned char* codes, const int& unit,
              const int& n, const int& b, const int& mode, int& status) {
  if (mode == BLK_FLOAT)
    status = write_blocks(unit, floats, n, b, sizeof(float));
  else if (mode == BLK_INT)
    status = write_blocks(unit, ints, n, b, sizeof(int));
  else
    status = write_blocks(unit, codes, n, b, 7);
}

void WRITEBLK2(const float* floats, const int* ints, const int& unit, const int& n, const int& w,
               const int& b, const int& mode, int& status) {
  if (w <= 0) {
    status = -1;
    return;
  }
  if (mode == 1)
    status = write_blocks(unit, floats, n, b, std::size_t(w) * sizeof(float));
  else
    status = write_blocks(unit, ints, n, b, std::size_t(w) * sizeof(int));
}

void READBLK(float* floats, int* ints, unsigned char* codes, const int&, const int& unit,
             const int& n, const int& b, const int& kind, int& status) {
  if (kind == BLK_FLOAT)
    status = read_blocks(unit, floats, n, b, sizeof(float));
  else if (kind == BLK_INT)
    status = read_blocks(unit, ints, n, b, sizeof(int));
  else
    status = read_blocks(unit, codes, n, b, 7);
}

void READBLK2(float* floats, int* ints, const int& unit, const int& n, const int& w, const int& b,
              const int& kind, int& status) {
  if (w <= 0) {
    status = BLK_READ_ERROR;
    return;
  }
  if (kind == 1)
    status = read_blocks(unit, floats, n, b, std::size_t(w) * sizeof(float));
  else
    status = read_blocks(unit, ints, n, b, std::size_t(w) * sizeof(int));
}

void RDLISTREC(int* ints, float* reals, unsigned char* codes, const int& unit, const int& n,
               const int& k, const int& type, int& status) {
  const int no_len = 0;
  const int kind = type == 0 ? BLK_INT : type == 1 ? BLK_FLOAT : BLK_CODE;
  READBLK(reals, ints, codes, no_len, unit, n, k, kind, status);
}

void RDARRAYREC(float* reals, int* ints, const int& unit, const int& n, const int& w,
                const int& k, const int& type, int& status) {
  READBLK2(reals, ints, unit, n, w, k, type, status);
}
