#include "model/record_blocks.h"

#include <cstddef>
#include <cstring>

#include "model/kernel_units.h"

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
  if (n <= 0) return 0;
  if (b <= 0 || !data) return -1;
  char* p = static_cast<char*>(data);
  for (int first = 0; first < n; first += b) {
    int k = n - first < b ? n - first : b;
    std::size_t want = std::size_t(k) * item, got = 0;
    if (unit_read(unit, p + std::size_t(first) * item, want, &got) != 0 || got != want) return -1;
  }
  return 0;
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
    status = -1;
    return;
  }
  if (kind == 1)
    status = read_blocks(unit, floats, n, b, std::size_t(w) * sizeof(float));
  else
    status = read_blocks(unit, ints, n, b, std::size_t(w) * sizeof(int));
}
