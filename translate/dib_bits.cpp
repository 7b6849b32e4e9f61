#include "translate/dib_bits.h"

#include <cstdint>
#include <cstring>

namespace {

std::uint32_t u32(const unsigned char* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t u16(const unsigned char* p) { return std::uint16_t(p[0] | p[1] << 8); }

std::uint16_t palette_for(std::uint16_t bits) {
  return bits == 1 ? 2 : bits == 4 ? 16 : bits == 8 ? 256 : 0;
}

}  // namespace

const unsigned char* find_dib_bits(const unsigned char* dib) {
  const std::uint32_t size = u32(dib);
  std::uint16_t entries = 0, entry_size = 3;
  if (size == 40) {
    const std::uint32_t used = u32(dib + 32);
    entries = used ? std::uint16_t(used) : palette_for(u16(dib + 14));
    entry_size = 4;
  } else {
    entries = palette_for(u16(dib + 10));
  }
  // The table size is a 16-bit quantity.
  const std::uint16_t table = std::uint16_t(entries * entry_size);
  return dib + size + table;
}
