// Lines, nodes, parts, elements and surfaces of the database file.
#include "model/db_sections_geometry.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

#include "edit/display_switches.h"
#include "geometry/line_surface.h"
#include "graphics/graphics.h"
#include "graphics/solid_faces.h"
#include "model/db_sections.h"
#include "model/db_sections_util.h"
#include "model/db_tables.h"
#include "model/part_marks.h"
#include "model/store.h"

using namespace dbsec;

void apply_view_change(const float& xmin, const float& xmax, const float& ymin,
                       const float& ymax);

void load_dfe_part_mark(int value, int part) { set_dfe_part_mark_from_word(value, part); }

// ---------------------------------------------------------------------------
// Lines.

int write_line_section(DbFile& f) {
  const int nlpt = std::clamp(NLPT, 0, LPT_SLOTS), nline = std::clamp(NLINE, 0, LINE_SLOTS);
  if (wr_ints(f, {nlpt, nline}) < 0) return -1;
  if (nlpt > 0) {
    wr_int_chunks(f, &LINEPK[1], nline);
    wr_pt_chunks(f, LINEXYZ[1], nlpt);
  }
  return f.write_failed ? -1 : 1;
}

namespace {

// Walks a run of n items of `bytes_per_item` in chunks of `per_chunk`,
// checking every count field; false on the first mismatch or a short file.
bool walk_run(DbFile& f, int n, int bytes_per_item, int per_chunk) {
  for (int done = 0; done < n;) {
    const int k = std::min(per_chunk, n - done);
    const int bytes = k * bytes_per_item;
    int c1 = 0, c2 = 0;
    if (db_read_count(f, c1) < 0 || c1 != bytes) return false;
    if (db_skip(f, bytes) < 0) return false;
    if (db_read_count(f, c2) < 0 || c2 != bytes) return false;
    done += k;
  }
  return true;
}

}  // namespace

// The ID run is taken as present only when the ID run and then the point
// run walk with the expected count fields: the full chunks of both runs
// have the same size, so the counts alone cannot tell them apart.
int probe_db_lineid(DbFile& f) {
  if (!walk_run(f, NLINE, 4, DB_CHUNK_INTS)) return -1;
  if (NLPT > 0 && NLPT <= LPT_SLOTS && !walk_run(f, NLPT, 12, DB_CHUNK_POINTS)) return -1;
  return 1;
}

int read_line_section(DbFile& f) {
  NLINE = NLPT = 0;
  int w[2] = {0, 0};
  if (rd_words(f, w, 2) < 0) return -1;
  const int nlpt = w[0], nline = w[1];
  if (nlpt < 0 || nlpt > cap_of(LPTCAP, LPT_SLOTS)) {
    msg(101985);
    return -1;
  }
  if (nline < 0 || nline > cap_of(LINECAP, LINE_SLOTS)) {
    msg(102046);
    return -1;
  }
  if (nlpt == 0) {
    NLINE = nline;
    return 1;
  }
  if (!db_bytes_remain(f, int_chunk_bytes(nline) + pt_chunk_bytes(nlpt))) return -1;
  progress(f, 100007);
  if (rd_int_chunks(f, &LINEPK[1], nline) < 0) return -1;
  NLINE = nline;
  for (int i = 1; i <= nline; ++i) LINEID[i] = i;
  MAXLID = nline;
  if (f.version == 56 && nline > 0) {
    const long long at = db_tell(f);
    NLPT = nlpt;
    const int probe = probe_db_lineid(f);
    NLPT = 0;
    if (db_seek(f, at) < 0) return -1;
    if (probe == 1) {
      if (rd_int_chunks(f, &LINEID[1], nline) < 0) return -1;
      MAXLID = 0;
      for (int i = 1; i <= nline; ++i) MAXLID = std::max(MAXLID, LINEID[i]);
    }
  }
  if (rd_pt_chunks(f, LINEXYZ[1], nlpt) < 0) return -1;
  // A line pointer beyond the points read would index past them.
  for (int i = 1; i <= nline; ++i) {
    const int last = LINEPK[i] / 1000;
    if (LINEPK[i] < 0 || last > nlpt) {
      NLINE = 0;
      return bad_data("lines");
    }
  }
  NLPT = nlpt;
  return 1;
}

// ---------------------------------------------------------------------------
// Nodes.

int write_node_section(DbFile& f) {
  const int n = std::clamp(NNODE, 0, NODE_SLOTS);
  if (wr_ints(f, {n}) < 0) return -1;
  if (n > 0) {
    wr_int_chunks(f, &NODEID[1], n);
    wr_pt_chunks(f, NODXYZ[1], n);
  }
  return f.write_failed ? -1 : 1;
}

int read_node_section(DbFile& f) {
  NNODE = 0;
  int n = 0;
  if (rd_words(f, &n, 1) < 0) return -1;
  if (n < 0 || n > cap_of(NODECAP, NODE_SLOTS)) {
    msg(100333, "", true);
    return -1;
  }
  if (n > 0) {
    if (!db_bytes_remain(f, int_chunk_bytes(n) + pt_chunk_bytes(n))) return -1;
    progress(f, 100008);
    if (rd_int_chunks(f, &NODEID[1], n) < 0) return -1;
    if (rd_pt_chunks(f, NODXYZ[1], n) < 0) return -1;
  }
  NNODE = n;
  apply_view_change(VIEWWIN[0], VIEWWIN[1], VIEWWIN[2], VIEWWIN[3]);
  return 1;
}

// ---------------------------------------------------------------------------
// The parts.

int write_part_section(DbFile& f) {
  const int n = std::clamp(NPART, 0, PART_SLOTS);
  const std::size_t bytes = 24u * static_cast<std::size_t>(n) + 12;
  std::vector<unsigned char> buf(bytes);
  unsigned char* p = buf.data();
  auto put = [&p](const void* src, std::size_t k) {
    std::memcpy(p, src, k);
    p += k;
  };
  put(&SHRINK, 4);
  put(&n, 4);
  put(&CURPART, 4);
  for (int i = 1; i <= n; ++i) put(PARTNAME[i], PARTNAME_LEN);
  for (int i = 1; i <= n; ++i) {
    const int w = PARTON[i] + 10 * (PARTDFEMARK[i] == 1 ? 1 : 0);
    put(&w, 4);
  }
  for (int i = 1; i <= n; ++i) put(&GATTR[i], 4);
  for (int i = 1; i <= n; ++i) put(&PARTID[i], 4);
  for (int i = 1; i <= n; ++i) put(&PARTR3[i], 4);
  return db_write_rec(f, buf.data(), bytes);
}

int read_part_section(DbFile& f) {
  SHRINK = 0.0f;
  NPART = CURPART = PSERCNT = 0;
  clear_dfe_part_marks();
  int len = 0, head[3] = {0, 0, 0};
  if (db_read_count(f, len) < 0) return -1;
  if (db_read_bytes(f, head, 12) < 0) return -1;
  swap_db_words(f, head, 3);
  const int n = head[1];
  if (n > cap_of(PARTCAP, PART_SLOTS)) {
    char arg[32];
    std::snprintf(arg, sizeof arg, "(%d) ", cap_of(PARTCAP, PART_SLOTS));
    msg(100010, arg, true);
    return -1;
  }
  const long long plain = 24LL * std::max(n, 0) + 12;
  if (n < 0 || len < plain || !db_bytes_remain(f, len - 12LL + 4)) return bad_data("parts");
  std::vector<unsigned char> buf(static_cast<std::size_t>(len - 12));
  if (db_read_bytes(f, buf.data(), buf.size()) < 0) return -1;
  int closing = 0;
  if (read_db_rec_len(f, closing) < 0) return -1;

  std::memcpy(&SHRINK, &head[0], 4);
  NPART = n;
  CURPART = head[2];
  const unsigned char* p = buf.data();
  for (int i = 1; i <= n; ++i, p += PARTNAME_LEN) std::memcpy(PARTNAME[i], p, PARTNAME_LEN);
  for (int i = 1; i <= n; ++i, p += 4) {
    const int w = word_at(f, p);
    load_dfe_part_mark(w, i);
    PARTON[i] = w % 10;
    if (CURPART <= 0 && PARTON[i] > 0) CURPART = i;
  }
  for (int i = 1; i <= n; ++i, p += 4) GATTR[i] = word_at(f, p);
  for (int i = 1; i <= n; ++i, p += 4) {
    PARTID[i] = word_at(f, p);
    MAXPID = std::max(MAXPID, PARTID[i]);
  }
  for (int i = 1; i <= n; ++i, p += 4) PARTR3[i] = word_at(f, p);
  if (len == plain) {
    for (int i = 1; i <= n; ++i) {
      PARTSER[i] = PARTID[i];
      PSERCNT = std::max(PSERCNT, PARTSER[i]);
    }
    for (int i = 1; i < n; ++i)
      for (int j = i + 1; j <= n; ++j)
        if (PARTSER[j] == PARTSER[i]) PARTSER[j] = ++PSERCNT;
  } else if (len == 28LL * n + 16) {
    for (int i = 1; i <= n; ++i, p += 4) PARTSER[i] = word_at(f, p);
    PSERCNT = word_at(f, p);
  }
  if (CURPART > n) CURPART = n > 0 ? 1 : 0;
  for (int i = 1; i <= n; ++i) {
    for (char& c : PARTNAME[i]) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (GATTR[i] < 1 || GATTR[i] > 15) {
      char name[PARTNAME_LEN + 1];
      std::memcpy(name, PARTNAME[i], PARTNAME_LEN);
      name[PARTNAME_LEN] = '\0';
      msg(100009, name);
      GATTR[i] = 1;
    }
  }
  return 1;
}

// ---------------------------------------------------------------------------
// Elements.

namespace {

int write_elements(DbFile& f, int n, const int* records, const unsigned char* codes) {
  if (wr_ints(f, {n}) < 0) return -1;
  if (n > 0) {
    write_db_chunks(f, records, n, ELEMREC_WORDS, DB_CHUNK_ELEMS, DB_CHUNK_WORDS);
    for (int at = 0; at < n; at += DB_CHUNK_CODES) {
      const int k = std::min(DB_CHUNK_CODES, n - at);
      const int count = k == DB_CHUNK_CODES ? DB_CHUNK_CODES : ELCODE_BYTES * k;
      db_write_rec_count(f, count, codes + std::size_t(at) * ELCODE_BYTES,
                         static_cast<std::size_t>(k) * ELCODE_BYTES);
    }
  }
  return f.write_failed ? -1 : 1;
}

}  // namespace

// While the solid face table stands in for the elements, the model's own
// table is the one on the element save file.
int write_elem_section(DbFile& f) {
  if (FACETABLE == 1) {
    int n = 0;
    std::vector<int> records;
    std::vector<unsigned char> codes;
    if (!read_saved_element_table(n, records, codes)) return -1;
    return write_elements(f, n, records.data(), codes.data());
  }
  const int n = std::clamp(NELEM, 0, ELEM_SLOTS);
  return write_elements(f, n, ELEMREC[1], ELCODE[1]);
}

int read_elem_section(DbFile& f) {
  NELEM = 0;
  int n = 0;
  if (rd_words(f, &n, 1) < 0) return -1;
  if (n < 0 || n > cap_of(ELEMCAP, ELEM_SLOTS)) {
    msg(102948, "", true);
    return -1;
  }
  if (n > 0) {
    const long long bytes =
        db_chunks_size(n, ELEMREC_WORDS, DB_CHUNK_ELEMS, DB_CHUNK_WORDS) +
        static_cast<long long>(n) * ELCODE_BYTES + 8LL * ((n + DB_CHUNK_CODES - 1) / DB_CHUNK_CODES);
    if (!db_bytes_remain(f, bytes)) return -1;
    progress(f, 100011);
    if (read_db_chunks(f, ELEMREC[1], n, ELEMREC_WORDS, DB_CHUNK_ELEMS, DB_CHUNK_WORDS) < 0)
      return -1;
    if (read_db_chunks(f, ELCODE[1], n, ELCODE_BYTES, DB_CHUNK_CODES, DB_CHUNK_BYTES) < 0)
      return -1;
  }
  NELEM = n;
  for (int i = 1; i <= NPART && i <= PART_SLOTS; ++i) PARTR3[i] = 0;
  int c = 0;
  for (int e = 1; e <= n; ++e) {
    int* r = ELEMREC[e];
    unsigned char* code = ELCODE[e];
    const int type = ELTYPE(code), part = ELPART(code);
    if (r[1] != 0 && type != ELT_SHELL) {
      if (e > 1) c = r[0] == ELEMREC[e - 1][0] ? c + 1 : 0;
      if (ELBYTE4(code) != c)
        SETELCODE(code, type, part, ELNNODE(code), c, ELBYTE5(code), ELBYTE6(code));
      if (r[1] != c && (e == n || ELEMREC[e + 1][0] != r[0]) && type != ELT_SOLID) r[1] = 0;
    }
    if ((type == 1 || type == 4 || type == 5 || type == 31) && part >= 1 && part <= NPART) {
      if (PARTR3[part] == 0) {
        PARTR3[part] = type;
      } else if (PARTR3[part] != type) {
        char arg[40];
        std::snprintf(arg, sizeof arg, "%8d,%.8s", r[0], PARTNAME[part]);
        msg(100035, arg);
      }
    }
  }
  return 1;
}

// ---------------------------------------------------------------------------
// Surfaces.

namespace {

int checked_count(int n, int cap) {
  if (n > cap || n < 0) {
    msg(100027, "", true);
    return 0;
  }
  return n;
}

}  // namespace

int write_surf_section(DbFile& f) {
  const int nsurf = checked_count(NSURF, cap_of(SURFCAP, SURF_SLOTS));
  if (wr_ints(f, {nsurf, MAXSID}) < 0) return -1;
  if (nsurf == 0) return 0;
  wr_words(f, SURFREC[1], nsurf * SURFREC_WORDS);
  const int ni = checked_count(SIPOOL.n, cap_of(SIPOOL.cap, SIPOOL_SLOTS));
  const int nr = checked_count(SRPOOL.n, cap_of(SRPOOL.cap, SRPOOL_SLOTS));
  const int nc = checked_count(SCPXYZ.n, cap_of(SCPXYZ.cap, SCPXYZ_SLOTS));
  wr_ints(f, {ni, nr, nc});
  wr_int_chunks(f, &SIPOOL.v[1], ni);
  wr_int_chunks(f, &SRPOOL.v[1], nr);
  wr_pt_chunks(f, SCPXYZ.v[1], nc);
  const int nl = checked_count(SLOOP.n, cap_of(SLOOP.cap, SLOOP_SLOTS));
  const int np = checked_count(SLPXYZ.n, cap_of(SLPXYZ.cap, SLPXYZ_SLOTS));
  wr_ints(f, {SURFDISPSW, nl, np});
  if (nl > 0) wr_words(f, &SLOOP.v[1], nl);
  wr_pt_chunks(f, SLPXYZ.v[1], np);
  return f.write_failed ? -1 : 1;
}

int read_surf_section(DbFile& f) {
  NSURF = MAXSID = 0;
  SIPOOL.n = SRPOOL.n = SCPXYZ.n = SLOOP.n = SLPXYZ.n = 0;
  SURFDISPSW = 0;
  int len = 0, w[3] = {0, 0, 0};
  if (db_read_count(f, len) < 0 || len != 8) return -1;
  if (db_read_bytes(f, w, 8) < 0) return -1;
  swap_db_words(f, w, 2);
  int closing = 0;
  if (read_db_rec_len(f, closing) < 0) return -1;
  const int nsurf = w[0];
  if (nsurf < 0 || nsurf > cap_of(SURFCAP, SURF_SLOTS)) {
    msg(100027, "", true);
    return -1;
  }
  if (nsurf == 0) {
    MAXSID = w[1];
    return 0;
  }
  if (!db_bytes_remain(f, 40LL * nsurf + 8)) return -1;
  if (rd_words(f, SURFREC[1], nsurf * SURFREC_WORDS) < 0) return -1;
  int pc[3] = {0, 0, 0};
  if (rd_words(f, pc, 3) < 0) return -1;
  if (pc[0] < 0 || pc[0] > cap_of(SIPOOL.cap, SIPOOL_SLOTS) || pc[1] < 0 ||
      pc[1] > cap_of(SRPOOL.cap, SRPOOL_SLOTS) || pc[2] < 0 ||
      pc[2] > cap_of(SCPXYZ.cap, SCPXYZ_SLOTS)) {
    msg(100027, "", true);
    return -1;
  }
  if (!db_bytes_remain(f, int_chunk_bytes(pc[0]) + int_chunk_bytes(pc[1]) + pt_chunk_bytes(pc[2])))
    return -1;
  if (rd_int_chunks(f, &SIPOOL.v[1], pc[0]) < 0) return -1;
  if (rd_int_chunks(f, &SRPOOL.v[1], pc[1]) < 0) return -1;
  if (rd_pt_chunks(f, SCPXYZ.v[1], pc[2]) < 0) return -1;
  int lc[3] = {0, 0, 0};
  if (rd_words(f, lc, 3) < 0) return -1;
  if (lc[1] < 0 || lc[1] > cap_of(SLOOP.cap, SLOOP_SLOTS) || lc[2] < 0 ||
      lc[2] > cap_of(SLPXYZ.cap, SLPXYZ_SLOTS)) {
    msg(100027, "", true);
    return -1;
  }
  if (!db_bytes_remain(f, (lc[1] > 0 ? 4LL * lc[1] + 8 : 0) + pt_chunk_bytes(lc[2]))) return -1;
  if (lc[1] > 0 && rd_words(f, &SLOOP.v[1], lc[1]) < 0) return -1;
  if (rd_pt_chunks(f, SLPXYZ.v[1], lc[2]) < 0) return -1;

  SIPOOL.n = pc[0];
  SRPOOL.n = pc[1];
  SCPXYZ.n = pc[2];
  SLOOP.n = lc[1];
  SLPXYZ.n = lc[2];
  NSURF = nsurf;
  MAXSID = w[1];
  SURFDISPSW = lc[0];
  // Every surface's pool starts and loop range must lie in the pools read.
  for (int a = 1; a <= nsurf; ++a) {
    const int* r = SURFREC[a];
    const SurfExtent x = surf_extent(a);
    const bool header_bad = r[3] < 0 || (r[3] > 0 && !x.header_ok);
    if (header_bad || r[6] < 0 || !x.loops_ok) {
      NSURF = 0;
      SIPOOL.n = SRPOOL.n = SCPXYZ.n = SLOOP.n = SLPXYZ.n = 0;
      return bad_data("surfaces");
    }
  }
  return 1;
}
