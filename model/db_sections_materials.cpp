// Per-part material rows, materials, properties, contact interfaces and
// draw-bead lines of the database file.
#include "model/db_sections_materials.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "model/db_sections.h"
#include "model/db_sections_util.h"
#include "model/db_tables.h"
#include "model/set_records.h"
#include "model/store.h"

using namespace dbsec;

namespace {

// The table words of a material or property table with n entries: one
// header word, row 1 entries 0..n, rows 2 and 3 items 1..n, a word, row 4
// items 1..n, a word (4n + 4 words).
std::vector<int> table_words(const MatTable& t, int n) {
  std::vector<int> w;
  w.push_back(t.head);
  w.insert(w.end(), &t.row1[0], &t.row1[0] + n + 1);
  w.insert(w.end(), &t.row2[1], &t.row2[1] + n);
  w.insert(w.end(), &t.row3[1], &t.row3[1] + n);
  w.push_back(t.word1);
  w.insert(w.end(), &t.row4[1], &t.row4[1] + n);
  w.push_back(t.word2);
  return w;
}

void put_table_words(MatTable& t, const std::vector<int>& w, int n) {
  const int* p = w.data();
  t.head = *p++;
  std::copy_n(p, n + 1, &t.row1[0]), p += n + 1;
  std::copy_n(p, n, &t.row2[1]), p += n;
  std::copy_n(p, n, &t.row3[1]), p += n;
  t.word1 = *p++;
  std::copy_n(p, n, &t.row4[1]), p += n;
  t.word2 = *p;
}

int write_table(DbFile& f, const MatTable& t, int n) {
  if (n <= 0) return 1;
  std::vector<int> w = table_words(t, n);
  wr_words(f, w.data(), static_cast<int>(w.size()));
  for (int i = 1; i <= n; ++i) {
    char rec[88];
    std::memcpy(rec, t.name[i], 8);
    std::memcpy(rec + 8, t.title[i], 80);
    db_write_rec(f, rec, 88);
  }
  wr_words(f, &t.type[1], n);
  wr_words(f, t.parm[1], MATPARM_WORDS * n);
  return f.write_failed ? -1 : 1;
}

// Reads the records of a table of n entries into a staging copy first, so
// that a short file leaves the table as it was.
int read_table(DbFile& f, MatTable& t, int n) {
  if (n <= 0) return 1;
  const long long bytes = 16LL * (n + 1) + 8 + 96LL * n + 4LL * n + 8 + 400LL * n + 8;
  if (!db_bytes_remain(f, bytes)) return -1;
  std::vector<int> w(static_cast<std::size_t>(4 * n + 4));
  if (rd_words(f, w.data(), 4 * n + 4) < 0) return -1;
  std::vector<char> texts(88u * static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i)
    if (db_read_rec(f, &texts[88u * static_cast<std::size_t>(i)], 88, 0) < 0) return -1;
  std::vector<int> types(static_cast<std::size_t>(n));
  if (rd_words(f, types.data(), n) < 0) return -1;
  std::vector<float> parm(static_cast<std::size_t>(MATPARM_WORDS * n));
  if (rd_words(f, parm.data(), MATPARM_WORDS * n) < 0) return -1;
  put_table_words(t, w, n);
  for (int i = 1; i <= n; ++i) {
    std::memcpy(t.name[i], &texts[88u * static_cast<std::size_t>(i - 1)], 8);
    std::memcpy(t.title[i], &texts[88u * static_cast<std::size_t>(i - 1) + 8], 80);
  }
  std::copy(types.begin(), types.end(), &t.type[1]);
  std::memcpy(t.parm[1], parm.data(), parm.size() * sizeof(float));
  return 1;
}

}  // namespace

// ---------------------------------------------------------------------------
// Materials and properties.

int write_mat_section(DbFile& f) {
  const int np = std::clamp(NPART, 0, PART_SLOTS);
  if (np > 0) {
    wr_words(f, &PARTMAT[1], np);
    wr_words(f, &PARTPROP[1], np);
    wr_words(f, &PARTMAT3[1], np);
  }
  int n = NMAT;
  if (n > MAT_MAX || n < 0) {
    if (n > MAT_MAX) msg(100020, "", true);
    n = 0;
  }
  if (wr_ints(f, {n}) < 0) return -1;
  write_table(f, MATTAB, n);
  if (write_prop_section(f) < 0) return -1;
  return f.write_failed ? -1 : 1;
}

int read_mat_section(DbFile& f) {
  const int np = std::clamp(NPART, 0, PART_SLOTS);
  if (np > 0) {
    if (rd_words(f, &PARTMAT[1], np) < 0 || rd_words(f, &PARTPROP[1], np) < 0 ||
        rd_words(f, &PARTMAT3[1], np) < 0)
      return -1;
  }
  NMAT = 0;
  progress(f, 100019);
  int n = 0;
  if (rd_words(f, &n, 1) < 0) return -1;
  if (n > MAT_MAX) {
    msg(100020, "", true);
    return -1;
  }
  if (n > 0 && read_table(f, MATTAB, n) < 0) return -1;
  NMAT = std::max(n, 0);
  NPROP = 0;
  PROPWORD = 0;
  progress(f, 100021);
  return read_prop_section(f);
}

int write_prop_section(DbFile& f) {
  int n = NPROP;
  if (n > MAT_MAX || n < 0) {
    if (n > MAT_MAX) msg(100022, "", true);
    n = 0;
  }
  if (wr_ints(f, {n, PROPWORD}) < 0) return -1;
  return write_table(f, PROPTAB, n);
}

int read_prop_section(DbFile& f) {
  int w[2] = {0, 0};
  if (rd_words(f, w, 2) < 0) return -1;
  if (w[0] > MAT_MAX) {
    NPROP = 0;
    msg(100022, "", true);
    return -1;
  }
  NPROP = 0;
  PROPWORD = w[1];
  if (w[0] > 0 && read_table(f, PROPTAB, w[0]) < 0) return -1;
  NPROP = std::max(w[0], 0);
  return 1;
}

// ---------------------------------------------------------------------------
// Contact interfaces.

namespace {

int* const INTFPOOLS[3] = {INTFPOOL1, INTFPOOL2, INTFPOOL3};

}  // namespace

int write_intf_section(DbFile& f) {
  int n = NINTF;
  if (n > INTF_MAX || n < 0) {
    if (n > INTF_MAX) msg(100024, "", true);
    n = 0;
  }
  if (wr_ints(f, {n}) < 0) return -1;
  if (n == 0) return 1;
  std::vector<int> t{INTFW[0], INTFW[1]};
  for (int r = 0; r < 3; ++r) t.insert(t.end(), &INTFROW[r][1], &INTFROW[r][1] + n);
  t.push_back(INTFW[2]);
  t.push_back(INTFW[3]);
  t.insert(t.end(), &INTFROW[3][1], &INTFROW[3][1] + n);
  t.push_back(INTFW[4]);
  wr_words(f, t.data(), static_cast<int>(t.size()));
  for (int i = 1; i <= n; ++i) db_write_rec(f, INTFNAME[i], 8);  // one record per name
  wr_words(f, INTFPAR1[1], 100 * n);
  wr_words(f, INTFPAR2[1], 100 * n);
  const int l1 = std::clamp(INTFL1, 0, INTFPOOL_SLOTS), l3 = std::clamp(INTFL3, 0, INTFPOOL_SLOTS);
  const int heads[3] = {l1, INTFFLAG2, l3};
  const int lens[3] = {l1, INTFFLAG2 > 0 ? l1 : 0, l3};
  for (int k = 0; k < 3; ++k) {
    std::vector<int> idx{heads[k]};
    idx.insert(idx.end(), &INTFPOS[k][1], &INTFPOS[k][1] + n);
    wr_words(f, idx.data(), n + 1);
    wr_int_chunks(f, &INTFPOOLS[k][1], lens[k]);
  }
  return f.write_failed ? -1 : 1;
}

int read_intf_section(DbFile& f) {
  NINTF = 0;
  progress(f, 100023);
  int n = 0;
  if (rd_words(f, &n, 1) < 0) return -1;
  if (n > INTF_MAX) {
    msg(100024, "", true);
    return -1;
  }
  if (n <= 0) return 1;
  std::vector<int> t(static_cast<std::size_t>(4 * n + 5));
  if (rd_words(f, t.data(), 4 * n + 5) < 0) return -1;
  std::vector<char> names(8u * static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i)
    if (db_read_rec(f, names.data() + 8u * static_cast<std::size_t>(i), 8, 0) < 0) return -1;
  std::vector<float> p1(100u * static_cast<std::size_t>(n)), p2(p1.size());
  if (rd_words(f, p1.data(), 100 * n) < 0 || rd_words(f, p2.data(), 100 * n) < 0) return -1;
  // The three pools: each index record, then its pool; every length and
  // every place checked before it is used.
  std::vector<int> idx[3];
  int l1 = 0;
  for (int k = 0; k < 3; ++k) {
    idx[k].resize(static_cast<std::size_t>(n + 1));
    if (rd_words(f, idx[k].data(), n + 1) < 0) return -1;
    const int head = idx[k][0];
    int len = head;
    if (k == 0) l1 = head;
    if (k == 1) len = head > 0 ? l1 : 0;
    if (len < 0 || len > INTFPOOL_SLOTS) return bad_data("contact interfaces");
    for (int i = 1; i <= n; ++i)
      if (idx[k][static_cast<std::size_t>(i)] < 0 || idx[k][static_cast<std::size_t>(i)] > len + 1)
        return bad_data("contact interfaces");
    if (!db_bytes_remain(f, int_chunk_bytes(len))) return -1;
    if (rd_int_chunks(f, &INTFPOOLS[k][1], len) < 0) return -1;
  }
  INTFW[0] = t[0];
  INTFW[1] = t[1];
  const int* p = &t[2];
  for (int r = 0; r < 3; ++r, p += n) std::copy_n(p, n, &INTFROW[r][1]);
  INTFW[2] = *p++;
  INTFW[3] = *p++;
  std::copy_n(p, n, &INTFROW[3][1]);
  p += n;
  INTFW[4] = *p;
  std::memcpy(INTFNAME[1], names.data(), names.size());
  std::memcpy(INTFPAR1[1], p1.data(), p1.size() * sizeof(float));
  std::memcpy(INTFPAR2[1], p2.data(), p2.size() * sizeof(float));
  INTFL1 = idx[0][0];
  INTFFLAG2 = idx[1][0];
  INTFL3 = idx[2][0];
  for (int k = 0; k < 3; ++k) std::copy_n(&idx[k][1], n, &INTFPOS[k][1]);
  NINTF = n;
  return 1;
}

// ---------------------------------------------------------------------------
// Draw-bead lines.

int write_bead_section(DbFile& f) {
  int n = NBEADL, word = BEADWORD;
  if (n > BEADL_MAX || n < 0) {
    if (n > BEADL_MAX) msg(100026, "", true);
    n = word = 0;
  }
  if (wr_ints(f, {n, word}) < 0) return -1;
  if (n == 0) return 1;
  std::vector<int> cnt(static_cast<std::size_t>(n));
  for (int i = 1; i <= n; ++i) cnt[static_cast<std::size_t>(i - 1)] = std::clamp(BEADCNT[i], 0, BEADPAIR_MAX);
  wr_words(f, &BEADROW1[1], n);
  wr_words(f, cnt.data(), n);
  wr_words(f, &BEADROW3[1], n);
  for (int i = 1; i <= n; ++i) {
    const int c = cnt[static_cast<std::size_t>(i - 1)];
    std::vector<float> w(BEADPAIR[i][0], BEADPAIR[i][0] + 2 * c);
    if (c < BEADPAIR_MAX) w.insert(w.end(), BEADPAIR[i][BEADPAIR_MAX - 1], BEADPAIR[i][BEADPAIR_MAX - 1] + 2);
    wr_words(f, w.data(), static_cast<int>(w.size()));
  }
  db_write_rec(f, BEADNAME[1], 8u * static_cast<std::size_t>(n));
  return f.write_failed ? -1 : 1;
}

int read_bead_section(DbFile& f) {
  NBEADL = 0;
  BEADWORD = 0;
  progress(f, 100025);
  int w[2] = {0, 0};
  if (rd_words(f, w, 2) < 0) return -1;
  const int n = w[0];
  if (n > BEADL_MAX) {
    msg(100026, "", true);
    return -1;
  }
  if (n <= 0) return 1;
  std::vector<int> r1(static_cast<std::size_t>(n)), cnt(r1.size()), r3(r1.size());
  if (rd_words(f, r1.data(), n) < 0 || rd_words(f, cnt.data(), n) < 0 ||
      rd_words(f, r3.data(), n) < 0)
    return -1;
  for (int c : cnt)
    if (c < 0 || c > BEADPAIR_MAX) return -1;
  for (int i = 1; i <= n; ++i) {
    const int c = cnt[static_cast<std::size_t>(i - 1)];
    int len = 0;
    if (db_read_count(f, len) < 0) return -1;
    if (len != 8 * c && len != 8 * c + 8) return -1;
    if (c > 0) {
      if (db_read_bytes(f, BEADPAIR[i][0], 8u * static_cast<std::size_t>(c)) < 0) return -1;
      swap_db_words(f, BEADPAIR[i][0], 2u * static_cast<std::size_t>(c));
    }
    if (len == 8 * c + 8) {
      if (db_read_bytes(f, BEADPAIR[i][BEADPAIR_MAX - 1], 8) < 0) return -1;
      swap_db_words(f, BEADPAIR[i][BEADPAIR_MAX - 1], 2);
    }
    int closing = 0;
    if (read_db_rec_len(f, closing) < 0) return -1;
  }
  std::vector<char> names(8u * static_cast<std::size_t>(n));
  if (db_read_rec(f, names.data(), names.size(), 0) < 0) return -1;
  std::copy(r1.begin(), r1.end(), &BEADROW1[1]);
  std::copy(cnt.begin(), cnt.end(), &BEADCNT[1]);
  std::copy(r3.begin(), r3.end(), &BEADROW3[1]);
  std::memcpy(BEADNAME[1], names.data(), names.size());
  NBEADL = n;
  BEADWORD = w[1];
  return 1;
}
