// The tagged addition section (model settings, line IDs, part serials, a
// per-part row and the dynain groups), the parts-aux section and the legacy
// section of converted files.
#include "model/db_sections_addition.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "model/db_sections.h"
#include "model/db_sections_util.h"
#include "model/db_tables.h"
#include "model/kernel_units.h"
#include "model/model_files.h"
#include "model/set_records.h"
#include "model/store.h"

using namespace dbsec;

namespace {

constexpr char ADDITION_TAG[] = "KESTROVA_ADDITION_004";
constexpr int ADDITION_TAG_LEN = 21;

bool ensure_bit_unit() {
  if (unit_is_open(LUNBIT)) return true;
  char path[1024];
  kernel_file_name("kestrova.bit", path);
  return unit_open(LUNBIT, path) == 0;
}

// A cursor over a content record read whole into memory.
struct Content {
  const DbFile& f;
  const unsigned char* p;
  const unsigned char* end;
  bool ok = true;
  int word() {
    if (end - p < 4) {
      ok = false;
      return 0;
    }
    int v = word_at(f, p);
    p += 4;
    return v;
  }
  // A run of n ints in chunks of 60,000 (count fields not compared).
  bool ints(int* dst, int n) {
    for (int done = 0; done < n && ok;) {
      const int k = std::min(DB_CHUNK_INTS, n - done);
      word();
      for (int i = 0; i < k; ++i) dst[done + i] = word();
      word();
      done += k;
    }
    return ok;
  }
};

// The dynain groups read from a content record, kept until the section is
// known to be whole.
struct BitGroups {
  int m = 0, word = 0;
  int row[BITGRP_MAX]{}, cnt[BITGRP_MAX]{};
  std::vector<std::vector<int>> a, b;
};

bool parse_bit_groups(Content& c, BitGroups& g) {
  g.m = c.word();
  g.word = c.word();
  if (!c.ok || g.m < 0 || g.m > BITGRP_MAX) return false;
  if (g.m == 0) return true;
  for (int& v : g.row) v = c.word();
  for (int& v : g.cnt) v = c.word();
  g.a.resize(BITGRP_MAX);
  g.b.resize(BITGRP_MAX);
  for (int k = 0; k < g.m && c.ok; ++k) {
    const int n = g.cnt[k];
    if (n <= 0) continue;
    if (n > NODE_SLOTS || 8LL * n > c.end - c.p) return false;
    g.a[k].resize(static_cast<std::size_t>(n));
    g.b[k].resize(static_cast<std::size_t>(n));
    if (!c.ints(g.a[k].data(), n) || !c.ints(g.b[k].data(), n)) return false;
  }
  return c.ok;
}

// Puts the groups into the tables and their lists on LUNBIT.
int commit_bit_groups(const BitGroups& g) {
  NBITGRP = g.m;
  BITWORD = g.word;
  std::copy(std::begin(g.row), std::end(g.row), BITROW);
  std::copy(std::begin(g.cnt), std::end(g.cnt), BITCNT);
  if (g.m == 0) return 1;
  if (!ensure_bit_unit() || unit_rewind(LUNBIT) != 0) return -1;
  for (int k = 0; k < g.m; ++k) {
    const int n = g.cnt[k];
    if (n <= 0) continue;
    std::vector<int> a(static_cast<std::size_t>(n) + 1), b(a.size());
    std::copy(g.a[k].begin(), g.a[k].end(), a.begin() + 1);
    std::copy(g.b[k].begin(), g.b[k].end(), b.begin() + 1);
    int st = 0;
    WR2INTREC(a.data(), b.data(), n, LUNBIT, st);
    if (st != 1) return -1;
  }
  return 1;
}

int group_count() { return std::clamp(NBITGRP, 0, BITGRP_MAX); }

// The tag record: count t, t bytes. Returns the text, or "" when the next
// record is not a tag of that length (the position is then restored).
bool read_tag(DbFile& f, int length, const char* prefix, char* text) {
  const long long at = db_tell(f);
  int count = 0;
  if (db_read_count(f, count) < 0 || count != length ||
      db_read_bytes(f, text, static_cast<std::size_t>(length)) < 0 ||
      std::strncmp(text, prefix, std::strlen(prefix)) != 0) {
    db_seek(f, at);
    return false;
  }
  return true;
}

int three_digits(const char* p, int n) {
  int v = 0;
  for (int i = 0; i < n; ++i) {
    if (p[i] < '0' || p[i] > '9') return -1;
    v = v * 10 + (p[i] - '0');
  }
  return v;
}

}  // namespace

long long bit_groups_size() {
  const int m = group_count();
  if (m == 0) return 8;
  long long s = 168;
  for (int k = 0; k < m; ++k)
    if (BITCNT[k] > 0) s += 2 * int_chunk_bytes(BITCNT[k]);
  return s;
}

int write_bit_groups(DbFile& f) {
  const int m = group_count();
  db_write_int(f, m);
  db_write_int(f, BITWORD);
  if (m == 0) return f.write_failed ? -1 : 1;
  db_write_bytes(f, BITROW, sizeof BITROW);
  db_write_bytes(f, BITCNT, sizeof BITCNT);
  int largest = 0;
  for (int k = 0; k < m; ++k) largest = std::max(largest, BITCNT[k]);
  const std::size_t size = static_cast<std::size_t>(std::max(largest, NNODE)) + 1;
  std::vector<int> a, b;
  try {
    a.assign(size, 0);
    b.assign(size, 0);
  } catch (const std::bad_alloc&) {
    return -1;
  }
  const bool open = ensure_bit_unit() && unit_rewind(LUNBIT) == 0;
  for (int k = 0; k < m; ++k) {
    const int n = BITCNT[k];
    if (n <= 0) continue;
    int st = -1;
    if (open) RD2INTREC(a.data(), b.data(), n, LUNBIT, st);
    if (st != 1) {
      std::fill(a.begin(), a.end(), 0);
      std::fill(b.begin(), b.end(), 0);
    }
    wr_int_chunks(f, &a[1], n);
    wr_int_chunks(f, &b[1], n);
  }
  return f.write_failed ? -1 : 1;
}

int read_bit_groups(DbFile& f) {
  int head[2] = {0, 0};
  if (db_read_bytes(f, head, 8) < 0) return -1;
  swap_db_words(f, head, 2);
  const int m = head[0];
  if (m < 0 || m > BITGRP_MAX) return -1;
  BitGroups g;
  g.m = m;
  g.word = head[1];
  if (m > 0) {
    int rc[40];
    if (db_read_bytes(f, rc, sizeof rc) < 0) return -1;
    swap_db_words(f, rc, 40);
    std::copy(rc, rc + 20, g.row);
    std::copy(rc + 20, rc + 40, g.cnt);
    g.a.resize(BITGRP_MAX);
    g.b.resize(BITGRP_MAX);
    for (int k = 0; k < m; ++k) {
      const int n = g.cnt[k];
      if (n <= 0) continue;
      if (n > NODE_SLOTS || !db_bytes_remain(f, 2 * int_chunk_bytes(n))) return -1;
      g.a[k].resize(static_cast<std::size_t>(n));
      g.b[k].resize(static_cast<std::size_t>(n));
      if (rd_int_chunks(f, g.a[k].data(), n) < 0 || rd_int_chunks(f, g.b[k].data(), n) < 0)
        return -1;
    }
  }
  return commit_bit_groups(g);
}

// ---------------------------------------------------------------------------
// Addition section.

int write_db_addition(DbFile& f) {
  if (db_write_rec(f, ADDITION_TAG, ADDITION_TAG_LEN) < 0) return -1;
  const int nline = std::clamp(NLINE, 0, LINE_SLOTS), npart = std::clamp(NPART, 0, PART_SLOTS);
  const long long len = 172 + 8LL * npart + int_chunk_bytes(nline) + bit_groups_size();
  db_write_int(f, static_cast<int>(len));
  db_write_bytes(f, DBSETW, sizeof DBSETW);
  db_write_int(f, nline);
  wr_int_chunks(f, &LINEID[1], nline);
  db_write_int(f, npart);
  db_write_int(f, PSERCNT);
  if (npart > 0) {
    db_write_bytes(f, &PARTSER[1], 4u * static_cast<std::size_t>(npart));
    db_write_bytes(f, &PARTAUX[1], 4u * static_cast<std::size_t>(npart));
  }
  if (write_bit_groups(f) < 0) return -1;
  db_write_int(f, static_cast<int>(len));
  return f.write_failed ? -1 : 1;
}

int read_db_addition(DbFile& f) {
  char tag[ADDITION_TAG_LEN];
  if (!read_tag(f, ADDITION_TAG_LEN, "KESTROVA_ADDITION_", tag)) return 0;
  const int version = three_digits(tag + 18, 3);
  int closing = 0, len = 0;
  if (read_db_rec_len(f, closing) < 0 || db_read_count(f, len) < 0 || len < 0) return -1;
  if (!db_bytes_remain(f, static_cast<long long>(len) + 4)) return -1;
  const int nline = std::clamp(NLINE, 0, LINE_SLOTS), npart = std::clamp(NPART, 0, PART_SLOTS);
  const bool known =
      (version == 1 && len == 160) ||
      (version == 2 && len == 8LL * npart + int_chunk_bytes(nline) + 164) || version == 3 ||
      version == 4;
  if (!known) {
    if (db_skip(f, len) < 0) return -1;
  } else {
    std::vector<unsigned char> buf(static_cast<std::size_t>(len));
    if (db_read_bytes(f, buf.data(), buf.size()) < 0) return -1;
    Content c{f, buf.data(), buf.data() + buf.size()};
    int settings[40];
    for (int& w : settings) w = c.word();
    int nl = nline, np = npart;
    std::vector<int> ids, ser, aux;
    int psercnt = PSERCNT;
    BitGroups g;
    bool groups = false;
    if (version >= 2) {
      if (version == 4) nl = c.word();
      if (nl < 0 || nl > cap_of(LINECAP, LINE_SLOTS)) return bad_data("addition");
      ids.resize(static_cast<std::size_t>(nl));
      c.ints(ids.data(), nl);
      if (version == 4) np = c.word();
      if (np < 0 || np > cap_of(PARTCAP, PART_SLOTS)) return bad_data("addition");
      psercnt = c.word();
      ser.resize(static_cast<std::size_t>(np));
      aux.resize(static_cast<std::size_t>(np));
      for (int& v : ser) v = c.word();
      for (int& v : aux) v = c.word();
      if (version >= 3) {
        if (!parse_bit_groups(c, g)) return -1;
        groups = true;
      }
    }
    if (!c.ok || c.p != c.end) return -1;
    std::memcpy(DBSETW, settings, sizeof DBSETW);
    if (version >= 2) {
      std::copy(ids.begin(), ids.end(), &LINEID[1]);
      if (nl > 0) MAXLID = *std::max_element(ids.begin(), ids.end());
      PSERCNT = psercnt;
      std::copy(ser.begin(), ser.end(), &PARTSER[1]);
      std::copy(aux.begin(), aux.end(), &PARTAUX[1]);
    }
    if (groups && commit_bit_groups(g) < 0) return -1;
  }
  if (db_read_count(f, closing) < 0) return -1;
  return closing == len ? 0 : -1;
}

int read_db_partsaux(DbFile& f) {
  char tag[19];
  if (!read_tag(f, 19, "KESTROVA_PARTSAUX", tag)) return 0;
  const int version = three_digits(tag + 17, 2);
  int closing = 0, len = 0;
  if (read_db_rec_len(f, closing) < 0 || db_read_count(f, len) < 0 || len < 0) return -1;
  const int npart = std::clamp(NPART, 0, PART_SLOTS);
  if (version == 1 && len == 8LL * npart + 4) {
    std::vector<int> w(static_cast<std::size_t>(2 * npart + 1));
    if (db_read_bytes(f, w.data(), w.size() * 4) < 0) return -1;
    swap_db_words(f, w.data(), w.size());
    PSERCNT = w[0];
    std::copy_n(&w[1], npart, &PARTSER[1]);
    std::copy_n(&w[1 + static_cast<std::size_t>(npart)], npart, &PARTAUX[1]);
  } else if (db_skip(f, len) < 0) {
    return -1;
  }
  return read_db_rec_len(f, closing) < 0 ? -1 : 0;
}

// ---------------------------------------------------------------------------
// Legacy section of converted files.

namespace {

// Skips one record by its count field.
int skip_record(DbFile& f) {
  int len = 0, closing = 0;
  if (db_read_count(f, len) < 0 || len < 0) return -1;
  if (db_skip(f, len) < 0) return -1;
  return read_db_rec_len(f, closing);
}

}  // namespace

int skip_legacy_section(DbFile& f) {
  progress(f, 100038);
  int n = 0, second = 0;
  if (rd_words(f, &n, 1) < 0 || rd_words(f, &second, 1) < 0) return -1;
  // Each item takes at least five records of 8 bytes of framing.
  if (n < 0 || !db_bytes_remain(f, 40LL * n)) return -1;
  for (int i = 0; i < n; ++i)
    for (int r = 0; r < 5; ++r)
      if (skip_record(f) < 0) return -1;
  return skip_record(f) < 0 ? -1 : 1;
}
