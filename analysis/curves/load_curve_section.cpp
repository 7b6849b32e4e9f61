#include "analysis/curves/load_curve_section.h"

#include <cstring>
#include <vector>

#include "analysis/curves/load_curve_store.h"
#include "model/db_format.h"

namespace {

constexpr char TAG[] = "KESTROVA_LCURVES_01";
constexpr int TAG_LEN = 19;
constexpr int TAG_PREFIX_LEN = 17;  // "KESTROVA_LCURVES_" then two digits

long long content_bytes() {
  long long n = 12;
  for (int c = 1; c <= LCURVES.count; ++c) n += 28 + 8LL * LCURVES.npt[c];
  return n;
}

}  // namespace

int write_db_load_curves(DbFile& f) {
  if (db_write_rec(f, TAG, TAG_LEN) < 0) return -1;
  const int len = static_cast<int>(content_bytes());
  db_write_int(f, len);
  db_write_int(f, LCURVES.count);
  db_write_int(f, LCURVES.last);
  db_write_bytes(f, &D3PCURVE, 4);
  for (int c = 1; c <= LCURVES.count; ++c) {
    db_write_int(f, LCURVES.number[c]);
    db_write_int(f, LCURVES.npt[c]);
    db_write_int(f, LCURVES.kind[c]);
    db_write_bytes(f, LCURVES.name[c], 8);
    db_write_bytes(f, LCURVES.xy[c], 8u * static_cast<unsigned>(LCURVES.npt[c]));
    db_write_bytes(f, LCURVES.xy[c][CURVEPT_MAX - 1], 8);
  }
  db_write_int(f, len);
  return f.write_failed ? -1 : 1;
}

int read_db_load_curves(DbFile& f) {
  const long long at = db_tell(f);
  int count = 0;
  char tag[TAG_LEN];
  if (!db_bytes_remain(f, 4 + TAG_LEN) || db_read_count(f, count) < 0 || count != TAG_LEN ||
      db_read_bytes(f, tag, TAG_LEN) < 0 || std::strncmp(tag, TAG, TAG_PREFIX_LEN) != 0) {
    db_seek(f, at);
    return 0;
  }
  int closing = 0, len = 0;
  if (read_db_rec_len(f, closing) < 0 || db_read_count(f, len) < 0 || len < 12 ||
      !db_bytes_remain(f, static_cast<long long>(len) + 4))
    return -1;
  std::vector<unsigned char> buf(static_cast<std::size_t>(len));
  if (db_read_bytes(f, buf.data(), buf.size()) < 0 || db_read_count(f, closing) < 0 || closing != len) return -1;
  // A later layout of the same section is passed over whole.
  if (std::strncmp(tag, TAG, TAG_LEN) != 0) return 0;

  std::size_t p = 0;
  bool ok = true;
  auto word = [&](void* out) {
    if (p + 4 > buf.size()) {
      ok = false;
      return;
    }
    std::memcpy(out, buf.data() + p, 4);
    swap_db_word(f, out);
    p += 4;
  };
  // Everything is checked before the store changes.
  static LoadCurveStore in;
  std::memset(&in, 0, sizeof in);
  float d3p = 0;
  word(&in.count);
  word(&in.last);
  word(&d3p);
  if (!ok || in.count < 0 || in.count > CURVE_MAX) return -1;
  for (int c = 1; c <= in.count && ok; ++c) {
    word(&in.number[c]);
    word(&in.npt[c]);
    word(&in.kind[c]);
    const int n = in.npt[c];
    if (!ok || n < 0 || n > CURVEPT_USE || p + 16 + 8u * unsigned(n) > buf.size()) return -1;
    std::memcpy(in.name[c], buf.data() + p, 8);
    p += 8;
    for (int i = 0; i < n; ++i) {
      word(&in.xy[c][i][0]);
      word(&in.xy[c][i][1]);
    }
    word(&in.xy[c][CURVEPT_MAX - 1][0]);
    word(&in.xy[c][CURVEPT_MAX - 1][1]);
  }
  if (!ok || p != buf.size()) return -1;
  std::memcpy(&LCURVES, &in, sizeof in);
  D3PCURVE = d3p;
  return 1;
}
