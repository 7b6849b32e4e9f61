// Helpers shared by the section writers and readers of the database file.
#pragma once

#include <cstring>
#include <vector>

#include "model/db_format.h"

namespace dbsec {

// The usable capacity: the runtime capacity word when set, never above the
// array's slots.
inline int cap_of(int cap_word, int slots) {
  return cap_word > 0 && cap_word < slots ? cap_word : slots;
}

// Numbered message (and the bell first when `bell`). The number and the
// argument text of the last one are kept for the callers (and tests).
void msg(int number, const char* args = "", bool bell = false);
extern int LASTMSG;
extern char LASTMSGARGS[256];
// Progress message, only during a full load.
inline void progress(const DbFile& f, int number) {
  if (f.load_msgs == 1) msg(number);
}
// Content that cannot belong to a file this system wrote: bell, message
// 102949 naming the section, result -1.
int bad_data(const char* what);

// Reads one framed record of n words into dst (reversed as needed).
inline int rd_words(DbFile& f, void* dst, int n) {
  return db_read_rec(f, dst, static_cast<std::size_t>(n) * 4, 1);
}
inline int wr_words(DbFile& f, const void* src, int n) {
  return db_write_rec(f, src, static_cast<std::size_t>(n) * 4);
}
// A framed record of words built from a list of values.
int wr_ints(DbFile& f, std::initializer_list<int> values);

// Word-array chunk runs.
inline int wr_int_chunks(DbFile& f, const void* data, int n) {
  return n > 0 ? write_db_chunks(f, data, n, 1, DB_CHUNK_INTS, DB_CHUNK_WORDS) : 1;
}
inline int rd_int_chunks(DbFile& f, void* data, int n) {
  return n > 0 ? read_db_chunks(f, data, n, 1, DB_CHUNK_INTS, DB_CHUNK_WORDS) : 1;
}
inline int wr_pt_chunks(DbFile& f, const void* data, int n) {
  return n > 0 ? write_db_chunks(f, data, n, 3, DB_CHUNK_POINTS, DB_CHUNK_WORDS) : 1;
}
inline int rd_pt_chunks(DbFile& f, void* data, int n) {
  return n > 0 ? read_db_float_chunks(f, data, n, 3, DB_CHUNK_POINTS, DB_CHUNK_WORDS) : 1;
}
// Bytes that the run of n ints (points) occupies in the file.
inline long long int_chunk_bytes(int n) {
  return n > 0 ? db_chunks_size(n, 1, DB_CHUNK_INTS, DB_CHUNK_WORDS) : 0;
}
inline long long pt_chunk_bytes(int n) {
  return n > 0 ? db_chunks_size(n, 3, DB_CHUNK_POINTS, DB_CHUNK_WORDS) : 0;
}

// Word access in a payload read as bytes.
inline int word_at(const DbFile& f, const unsigned char* p) {
  int v;
  std::memcpy(&v, p, 4);
  swap_db_word(f, &v);
  return v;
}

// A work area of n ints: DBWORK3/1 when allocated and large enough, else
// the vector's storage.
int* int_work(char* buffer, std::size_t buffer_bytes, std::vector<int>& own, std::size_t n);

}  // namespace dbsec
