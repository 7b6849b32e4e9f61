// Saved views, boundary conditions, node and element sets, local
// coordinate systems and initial velocities of the database file.
#include "model/db_sections_views.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "edit/vector_sets.h"
#include "model/compaction.h"
#include "model/db_sections.h"
#include "model/db_sections_util.h"
#include "geometry/lcs_table.h"
#include "model/db_tables.h"
#include "model/kernel_units.h"
#include "model/model_files.h"
#include "model/set_records.h"
#include "model/store.h"

using namespace dbsec;


namespace {

constexpr int VEL_UNIT = 4;  // the unit of the initial-velocity file

// Opens the unit on its kernel file when it is not open yet.
bool ensure_unit(int unit, const char* name) {
  if (unit_is_open(unit)) return true;
  char path[1024];
  kernel_file_name(name, path);
  return unit_open(unit, path) == 0;
}

struct VelRecord {
  int node;
  float t[3];
  float r[3];
};
static_assert(sizeof(VelRecord) == 28);

bool nonzero(float v) { return v > 0.0f || v < 0.0f; }

int rows_of_kind(int kind) {
  return kind == 1 ? std::clamp(NNODE, 0, NODE_SLOTS) : std::clamp(NELEM, 0, ELEM_SLOTS);
}

}  // namespace

// ---------------------------------------------------------------------------
// Saved views.

int write_view_section(DbFile& f) {
  std::vector<float> rec(31);
  std::memcpy(&rec[0], &NVIEW, 4);
  std::memcpy(&rec[1], VIEWTABX[1], 120);
  if (wr_words(f, rec.data(), 31) < 0) return -1;
  wr_words(f, VIEWTABY[1], 30);
  wr_words(f, VIEWTABZ[1], 30);
  float lim[40];
  for (int r = 0; r < 4; ++r) std::memcpy(&lim[10 * r], &VIEWLIM[r][1], 40);
  wr_words(f, lim, 40);
  db_write_rec(f, VIEWNAME[1], 180);
  return f.write_failed ? -1 : 1;
}

int read_view_section(DbFile& f) {
  float rec[31], y[30], z[30], lim[40];
  char names[180];
  if (rd_words(f, rec, 31) < 0 || rd_words(f, y, 30) < 0 || rd_words(f, z, 30) < 0 ||
      rd_words(f, lim, 40) < 0 || db_read_rec(f, names, 180, 0) < 0)
    return -1;
  std::memcpy(&NVIEW, &rec[0], 4);
  std::memcpy(VIEWTABX[1], &rec[1], 120);
  std::memcpy(VIEWTABY[1], y, 120);
  std::memcpy(VIEWTABZ[1], z, 120);
  for (int r = 0; r < 4; ++r) std::memcpy(&VIEWLIM[r][1], &lim[10 * r], 40);
  std::memcpy(VIEWNAME[1], names, 180);
  struct Std {
    const char* name;
    float x[3], y[3], z[3];
  };
  static const Std std_views[4] = {
      {"TOP VIEW", {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {"LEFT VIEW", {1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
      {"RIGHT VIEW", {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
      {"ISOMETRIC VIEW",
       {0.707107f, 0.707107f, 0},
       {-0.353553f, 0.353553f, 0.866025f},
       {0.612372f, -0.612372f, 0.5f}}};
  for (int v = 1; v <= 4; ++v) {
    const Std& s = std_views[v - 1];
    std::memcpy(VIEWTABX[v], s.x, 12);
    std::memcpy(VIEWTABY[v], s.y, 12);
    std::memcpy(VIEWTABZ[v], s.z, 12);
    std::memset(VIEWNAME[v], ' ', 17);
    std::memcpy(VIEWNAME[v], s.name, std::strlen(s.name));
    VIEWNAME[v][17] = '\0';
  }
  if (NVIEW < 4 || NVIEW > VIEW_MAX) NVIEW = 4;
  return 1;
}

// ---------------------------------------------------------------------------
// Boundary conditions.

int write_vector_set(DbFile& f, float (*values)[3], int count, int kind) {
  if (count <= 0) return 1;
  if (wr_ints(f, {kind}) < 0) return -1;
  const int rows = rows_of_kind(kind);
  int written = 0;
  for (int i = 1; i <= rows && written < count; ++i) {
    const float* v = values[i];
    const bool present = kind == 1 ? (nonzero(v[0]) || nonzero(v[1])) : nonzero(v[0]);
    if (!present) continue;
    unsigned char rec[16];
    std::memcpy(rec, &i, 4);
    std::memcpy(rec + 4, v, 12);
    if (db_write_rec(f, rec, 16) < 0) return -1;
    ++written;
  }
  return 1;
}

int read_vector_set(DbFile& f, float (*values)[3], int count, int& kind) {
  if (count <= 0) return 0;
  if (rd_words(f, &kind, 1) < 0) return -1;
  const int rows = rows_of_kind(kind);
  std::memset(values[1], 0, sizeof(float) * 3 * static_cast<std::size_t>(rows));
  for (int e = 1; e <= count; ++e) {
    const long long at = db_tell(f);
    int len = 0, index = 0;
    if (db_read_count(f, len) < 0 || db_read_int(f, index) < 0) return -1;
    if (e > 1 && len != 16) return db_seek(f, at) < 0 ? -1 : 1;
    float v[3];
    if (db_read_bytes(f, v, 12) < 0) return -1;
    swap_db_words(f, v, 3);
    int closing = 0;
    if (read_db_rec_len(f, closing) < 0) return -1;
    if (index <= 0) continue;
    if (index > rows) return bad_data("vector set");
    std::memcpy(values[index], v, 12);
  }
  return 1;
}

int read_db_int_chunks(DbFile& f, int* values, int n) {
  std::memset(values + 1, 0, sizeof(int) * static_cast<std::size_t>(std::clamp(NNODE, 0, NODE_SLOTS)));
  if (n <= 0) return -1;
  return rd_int_chunks(f, values + 1, n);
}

int write_bc_section(DbFile& f) {
  int n1 = NBCS1, n2 = NSPCSET, n3 = NVSET;
  if (n1 < 0 || n1 > BCSET_MAX || n2 < 0 || n2 > BCSET_MAX || n3 < 0 || n3 > BCSET_MAX) {
    msg(100014, "", true);
    n1 = n2 = n3 = 0;
  }
  if (wr_ints(f, {n1, n2, n3}) < 0) return -1;
  if (n1 > 0) {
    std::vector<int> t;
    for (int r = 0; r < 3; ++r) t.insert(t.end(), &BCS1ROW[r][1], &BCS1ROW[r][1] + n1);
    t.push_back(BCS1WORD);
    wr_words(f, t.data(), static_cast<int>(t.size()));
  }
  if (n2 > 0) {
    std::vector<int> t(&SPCSETID[1], &SPCSETID[1] + n2);
    t.insert(t.end(), &SPCSETCNT[1], &SPCSETCNT[1] + n2);
    t.push_back(BCS2WORD);
    wr_words(f, t.data(), static_cast<int>(t.size()));
    ensure_unit(LUNBCN, "kestrova.bcn");
    unit_rewind(LUNBCN);
    std::vector<int> own;
    for (int s = 1; s <= n2; ++s) {
      const int cnt = std::clamp(SPCSETCNT[s], 0, NODE_SLOTS);
      if (cnt == 0) continue;
      const std::size_t need = static_cast<std::size_t>(std::max(cnt, NNODE)) + 1;
      int* work = int_work(DBWORK3, DBWORK3_BYTES, own, need);
      int st = 0;
      RDINTREC(work, cnt, LUNBCN, st);
      if (st != 1) std::memset(work, 0, need * sizeof(int));  // keep the file consistent
      wr_int_chunks(f, work + 1, cnt);
    }
  }
  if (n3 > 0) {
    std::vector<int> t;
    for (int s = 1; s <= n3; ++s) t.push_back(VSETTAB[s][1]);
    for (int s = 1; s <= n3; ++s) t.push_back(VSETTAB[s][0]);
    for (int s = 1; s <= n3; ++s) t.push_back(VSETTAB[s][2]);
    t.push_back(BCS3WORD);
    wr_words(f, t.data(), static_cast<int>(t.size()));
    ensure_unit(LUNLOD, "kestrova.lod");
    unit_rewind(LUNLOD);
    for (int s = 1; s <= n3; ++s) {
      const int cnt = VSETTAB[s][0];
      if (cnt <= 0) continue;
      int kind = 1, st = 0;
      RDVECSET(LWORK, cnt, kind, LUNLOD, st);
      if (st != 1) {
        // Unreadable set: an empty set of the right count cannot be
        // written, so write zero entries the reader will stop at.
        std::memset(LWORK, 0, sizeof LWORK);
      }
      write_vector_set(f, LWORK, cnt, kind);
    }
  }
  wr_int_chunks(f, &NODBCC[1], std::clamp(NNODE, 0, NODE_SLOTS));
  return f.write_failed ? -1 : 1;
}

int read_bc_section(DbFile& f) {
  progress(f, 100013);
  NBCS1 = NSPCSET = NVSET = 0;
  int c[3] = {0, 0, 0};
  if (rd_words(f, c, 3) < 0) return -1;
  for (int k = 0; k < 3; ++k)
    if (c[k] < 0 || c[k] > BCSET_MAX) {
      msg(100014, "", true);
      return -1;
    }
  if (c[0] > 0) {
    std::vector<int> t(3 * c[0] + 1);
    if (rd_words(f, t.data(), 3 * c[0] + 1) < 0) return -1;
    for (int r = 0; r < 3; ++r) std::copy_n(&t[r * c[0]], c[0], &BCS1ROW[r][1]);
    BCS1WORD = t[3 * c[0]];
    NBCS1 = c[0];
  }
  if (c[1] > 0) {
    std::vector<int> t(2 * c[1] + 1);
    if (rd_words(f, t.data(), 2 * c[1] + 1) < 0) return -1;
    for (int s = 1; s <= c[1]; ++s)
      if (t[c[1] + s - 1] < 0 || t[c[1] + s - 1] > NODE_SLOTS) return bad_data("constraint sets");
    std::copy_n(&t[0], c[1], &SPCSETID[1]);
    std::copy_n(&t[c[1]], c[1], &SPCSETCNT[1]);
    BCS2WORD = t[2 * c[1]];
    if (!ensure_unit(LUNBCN, "kestrova.bcn") || unit_rewind(LUNBCN) != 0) return -1;
    std::vector<int> own;
    for (int s = 1; s <= c[1]; ++s) {
      const int n = SPCSETCNT[s];
      const std::size_t need = static_cast<std::size_t>(std::max(n, NNODE)) + 1;
      int* work = int_work(DBWORK3, DBWORK3_BYTES, own, need);
      if (n > 0) {
        if (!db_bytes_remain(f, int_chunk_bytes(n))) return -1;
        if (read_db_int_chunks(f, work, n) < 0) return -1;
      }
      int st = 0;
      WRINTREC(work, n, LUNBCN, st);
    }
    NSPCSET = c[1];
  }
  if (c[2] > 0) {
    std::vector<int> t(3 * c[2] + 1);
    if (rd_words(f, t.data(), 3 * c[2] + 1) < 0) return -1;
    for (int s = 1; s <= c[2]; ++s) {
      VSETTAB[s][1] = t[s - 1];
      VSETTAB[s][0] = t[c[2] + s - 1];
      VSETTAB[s][2] = t[2 * c[2] + s - 1];
    }
    BCS3WORD = t[3 * c[2]];
    if (!ensure_unit(LUNLOD, "kestrova.lod") || unit_rewind(LUNLOD) != 0) return -1;
    for (int s = 1; s <= c[2]; ++s) {
      int cnt = VSETTAB[s][0], kind = 1;
      if (cnt <= 0) continue;
      if (cnt > VECSET_ROWS || !db_bytes_remain(f, 12 + 24LL * cnt)) return bad_data("load sets");
      if (read_vector_set(f, LWORK, cnt, kind) < 0) return -1;
      int st = 0;
      WRVECSET(LWORK, cnt, kind, LUNLOD, st);
    }
    NVSET = c[2];
  }
  const int nn = std::clamp(NNODE, 0, NODE_SLOTS);
  if (nn > 0 && rd_int_chunks(f, &NODBCC[1], nn) < 0) return -1;
  return 1;
}

// ---------------------------------------------------------------------------
// Node and element sets.

namespace {

struct SetKind {
  int& count;
  int* status;
  int unit;
  const char* file;
  int too_many;
  int loading;
  int limit;  // members index node or element rows 1..limit
};

int write_sets(DbFile& f, SetKind k) {
  int n = k.count;
  if (n < 0 || n > DBSET_MAX) {
    msg(100015, "", true);
    n = 0;
  }
  if (wr_ints(f, {n}) < 0) return -1;
  const bool open = n > 0 && ensure_unit(k.unit, k.file) && unit_rewind(k.unit) == 0;
  std::vector<int> members;
  for (int s = 1; s <= n; ++s) {
    int head[2] = {0, 0};
    int m = 0;
    if (open && unit_read(k.unit, head, sizeof head) == 0 && head[1] > 0 && head[1] <= NODE_SLOTS) {
      members.assign(static_cast<std::size_t>(head[1]), 0);
      if (unit_read(k.unit, members.data(), members.size() * 4) == 0) m = head[1];
    }
    if (k.status[s] <= 0) m = 0;
    const int status = k.status[s] > 0 ? k.status[s] : 0;
    wr_ints(f, {status, m});
    if (m > 0) wr_words(f, members.data(), m);
  }
  return f.write_failed ? -1 : 1;
}

int read_sets(DbFile& f, SetKind k) {
  k.count = 0;
  int n = 0;
  if (rd_words(f, &n, 1) < 0) return -1;
  if (n < 0 || n > DBSET_MAX) {
    msg(k.too_many, "", true);
    return -1;
  }
  if (n == 0) return 1;
  progress(f, k.loading);
  const bool open = ensure_unit(k.unit, k.file) && unit_rewind(k.unit) == 0;
  std::vector<int> members;
  bool any = false;
  int first[2] = {0, 0};
  for (int s = 1; s <= n; ++s) {
    int head[2] = {0, 0};
    if (rd_words(f, head, 2) < 0) return -1;
    const int m = head[1];
    if (m < 0 || m > NODE_SLOTS || !db_bytes_remain(f, m > 0 ? 4LL * m + 8 : 0))
      return bad_data("sets");
    if (m > 0) {
      members.assign(static_cast<std::size_t>(m), 0);
      if (rd_words(f, members.data(), m) < 0) return -1;
      for (int v : members)
        if (std::abs(v) > k.limit) return bad_data("set members");
      any = true;
    }
    k.status[s] = head[0];
    if (s == 1) std::memcpy(first, head, sizeof head);
    if (open) {
      unit_write(k.unit, head, sizeof head);
      if (m > 0) unit_write(k.unit, members.data(), members.size() * 4);
    }
  }
  if (!any && open) {
    const int extra[2] = {first[0], 0};
    unit_write(k.unit, extra, sizeof extra);
  }
  if (open) unit_flush(k.unit);
  k.count = n;
  return 1;
}

}  // namespace

int write_set_section(DbFile& f) {
  if (write_sets(f, {NNSET, NSETID, LUNNST, "kestrova.nst", 100015, 100016, NNODE}) < 0) return -1;
  return write_sets(f, {NESET, ESETRENUM, LUNEST, "kestrova.est", 100015, 100018, NELEM});
}

int read_set_section(DbFile& f) {
  NNSETDEF = 0;
  if (read_sets(f, {NNSET, NSETID, LUNNST, "kestrova.nst", 100015, 100016, NNODE}) < 0) return -1;
  NNSETDEF = NNSET;
  return read_sets(f, {NESET, ESETRENUM, LUNEST, "kestrova.est", 100017, 100018, NELEM});
}

// ---------------------------------------------------------------------------
// Local coordinate systems and initial velocities.

int write_vel_pairs(DbFile& f, float (*first)[3], float (*second)[3], int count) {
  const int nn = std::clamp(NNODE, 0, NODE_SLOTS);
  int written = 0;
  for (int i = 1; i <= nn && written < count; ++i) {
    const float* t = first[i];
    const float* r = second[i];
    if (!(nonzero(t[0]) || nonzero(t[1]) || nonzero(t[2]) || nonzero(r[0]) || nonzero(r[1]) ||
          nonzero(r[2])))
      continue;
    VelRecord rec{i, {t[0], t[1], t[2]}, {r[0], r[1], r[2]}};
    if (db_write_rec(f, &rec, sizeof rec) < 0) return -1;
    ++written;
  }
  return written;
}

int read_db_vel_pairs(DbFile& f, float (*first)[3], float (*second)[3], int count) {
  const int nn = std::clamp(NNODE, 0, NODE_SLOTS);
  for (int k = 0; k < count; ++k) {
    VelRecord rec;
    if (db_read_rec(f, &rec, sizeof rec, 1) < 0) return -1;
    if (rec.node < 1 || rec.node > nn) {
      bad_data("initial velocities");
      return -2;
    }
    std::memcpy(first[rec.node], rec.t, 12);
    std::memcpy(second[rec.node], rec.r, 12);
  }
  return 1;
}

namespace {

// Two per-node arrays of three floats for the velocity records.
struct VelRows {
  std::vector<float> a, b;
  float (*first)[3] = nullptr;
  float (*second)[3] = nullptr;
  explicit VelRows(int nn) {
    const std::size_t rows = static_cast<std::size_t>(nn) + 1;
    if (DBWORK1 != nullptr && DBWORK2 != nullptr && rows * 12 <= DBWORK12_BYTES) {
      first = reinterpret_cast<float (*)[3]>(DBWORK1);
      second = reinterpret_cast<float (*)[3]>(DBWORK2);
    } else {
      a.assign(rows * 3, 0.0f);
      b.assign(rows * 3, 0.0f);
      first = reinterpret_cast<float (*)[3]>(a.data());
      second = reinterpret_cast<float (*)[3]>(b.data());
    }
    std::memset(first, 0, rows * 12);
    std::memset(second, 0, rows * 12);
  }
};

bool open_velocity_file() {
  char path[1024];
  kernel_file_name("kestrova.inv", path);
  return unit_open(VEL_UNIT, path) == 0 && unit_rewind(VEL_UNIT) == 0;
}

}  // namespace

int write_lcs_section(DbFile& f) {
  int n = NLCS;
  if (n > LCS_MAX || n < 0) {
    if (n > LCS_MAX) msg(100028, "", true);
    n = 0;
  }
  if (wr_ints(f, {n, LCSWORD[0], n > 0 ? LCSWORD[1] : 0, LCSROW0}) < 0) return -1;
  if (n > 0) {
    for (int r = 0; r < 3; ++r) wr_words(f, &LCSROWI[r][1], n);
    for (int r = 0; r < 3; ++r) wr_words(f, LCSROWV[r][1], 3 * n);
    wr_int_chunks(f, &NODLCS[1], std::clamp(NNODE, 0, NODE_SLOTS));
  }
  const int flag = VELFLAG == 1 ? 1 : 0;
  wr_ints(f, {flag});
  if (flag == 1) {
    const int nn = std::clamp(NNODE, 0, NODE_SLOTS);
    VelRows rows(nn);
    int count = std::max(NVELREC, 0);
    if (count > 0 && open_velocity_file()) {
      float scale = 1.0f;
      int st = 0, elems = 0;
      std::vector<float> elem_values(static_cast<std::size_t>(std::clamp(NELEM, 0, ELEM_SLOTS)) + 1);
      RDVELSET(rows.first, rows.second, count, elem_values.data(), elems, VEL_UNIT, scale, st);
      unit_close(VEL_UNIT, false);
      if (st != 1) count = 0;
    } else {
      count = 0;
    }
    // The records that stand in the arrays decide the count written.
    int present = 0;
    for (int i = 1; i <= nn; ++i) {
      const float* t = rows.first[i];
      const float* r = rows.second[i];
      if (nonzero(t[0]) || nonzero(t[1]) || nonzero(t[2]) || nonzero(r[0]) || nonzero(r[1]) ||
          nonzero(r[2]))
        ++present;
    }
    count = std::min(count, present);
    wr_ints(f, {count});
    write_vel_pairs(f, rows.first, rows.second, count);
  }
  return f.write_failed ? -1 : 1;
}

int read_lcs_section(DbFile& f) {
  int len = 0, head[4] = {0, 0, 0, 0};
  if (db_read_count(f, len) < 0 || len != 16) return -1;
  if (db_read_bytes(f, head, 16) < 0) return -1;
  swap_db_words(f, head, 4);
  int closing = 0;
  if (read_db_rec_len(f, closing) < 0) return -1;
  int n = head[0];
  NLCS = 0;
  if (n > LCS_MAX) {
    msg(100028, "", true);
    return -1;
  }
  LCSWORD[0] = head[1];
  LCSWORD[1] = head[2];
  LCSROW0 = head[3];
  if (n <= 0) {
    LCSWORD[1] = 0;
    n = 0;
  } else {
    progress(f, 100029);
    for (int r = 0; r < 3; ++r)
      if (rd_words(f, &LCSROWI[r][1], n) < 0) return -1;
    for (int r = 0; r < 3; ++r)
      if (rd_words(f, LCSROWV[r][1], 3 * n) < 0) return -1;
    const int nn = std::clamp(NNODE, 0, NODE_SLOTS);
    if (rd_int_chunks(f, &NODLCS[1], nn) < 0) return -1;
    // Node references name a system of this table (0 none).
    for (int i = 1; i <= nn; ++i)
      if (NODLCS[i] < 0 || NODLCS[i] > n) NODLCS[i] = 0;
    NLCS = n;
    if (LCSWORD[1] < 0 || LCSWORD[1] > n) LCSWORD[1] = 0;
    SETLCSMATRIX();
  }
  int flag = 0;
  if (rd_words(f, &flag, 1) < 0) return -1;
  VELFLAG = flag == 1 ? 1 : 0;
  if (flag != 1) return 1;
  progress(f, 100030);
  int count = 0;
  if (rd_words(f, &count, 1) < 0) return -1;
  const int nn = std::clamp(NNODE, 0, NODE_SLOTS);
  if (count < 0 || count > nn) return bad_data("initial velocities");
  VelRows rows(nn);
  const int got = read_db_vel_pairs(f, rows.first, rows.second, count);
  if (got == -2) return -1;
  if (got < 0) msg(VELSETMODE == 2 ? 100001 : 100002, "", true);
  NVELELM = 0;
  if (open_velocity_file()) {
    // The records read (all of them, or those before a short record).
    int nodes = 1, elems = 0, st = 0;
    float none[1] = {0.0f};
    WRVELSET(rows.first, rows.second, nodes, none, elems, VEL_UNIT, st);
    unit_close(VEL_UNIT, false);
    NVELREC = nodes;
  } else {
    NVELREC = 0;
  }
  return got < 0 ? -1 : 1;
}
