#include "model/db_sections_util.h"

#include <cstdio>
#include <string>

#include "base/messages.h"

namespace dbsec {

int LASTMSG = 0;
char LASTMSGARGS[256];

void msg(int number, const char* args, bool bell) {
  LASTMSG = number;
  std::snprintf(LASTMSGARGS, sizeof LASTMSGARGS, "%s", args ? args : "");
  if (bell) ring_bell();
  print_msg(number, args);
}

int bad_data(const char* what) {
  msg(102949, what, true);
  return -1;
}

int wr_ints(DbFile& f, std::initializer_list<int> values) {
  std::vector<int> v(values);
  return db_write_rec(f, v.data(), v.size() * 4);
}

int* int_work(char* buffer, std::size_t buffer_bytes, std::vector<int>& own, std::size_t n) {
  if (buffer != nullptr && n * sizeof(int) <= buffer_bytes) return reinterpret_cast<int*>(buffer);
  own.assign(n + 1, 0);
  return own.data();
}

}  // namespace dbsec

