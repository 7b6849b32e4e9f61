// Bytes of the die-face block laid out by hand: host-order words, the
// other machine's byte order, and the block read back from a file.
#pragma once

#include <cstdio>
#include <string>

#include "dieface/dieface_block.h"
#include "model/db_format.h"

namespace dfeblock {

inline std::string word(int v) { return std::string(reinterpret_cast<const char*>(&v), 4); }

// Every 4-byte word of the bytes reversed: the same data as a machine of
// the other byte order writes it.
inline std::string reversed_words(const std::string& s) {
  std::string r = s;
  for (std::size_t i = 0; i + 4 <= r.size(); i += 4)
    for (int b = 0; b < 4; ++b) r[i + std::size_t(b)] = s[i + 3 - std::size_t(b)];
  return r;
}

inline std::string file_bytes(FILE* fp) {
  std::fflush(fp);
  std::rewind(fp);
  std::string s;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, fp)) > 0) s.append(buf, n);
  return s;
}

// Reads `bytes` followed by a marker word with the die-face reader; the
// word read after it (the reader must stop at the block's end).
inline int read_block(const std::string& bytes, int swap, int& result) {
  FILE* fp = std::tmpfile();
  const std::string all = bytes + (swap ? reversed_words(word(4242)) : word(4242));
  std::fwrite(all.data(), 1, all.size(), fp);
  std::rewind(fp);
  DbFile f = db_reader(fp);
  f.swap = swap;
  result = read_dieface_block(f);
  int next = 0;
  db_read_int(f, next);
  std::fclose(fp);
  return next;
}

}  // namespace dfeblock
