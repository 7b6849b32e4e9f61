#include "translate/stl_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/busy.h"
#include "base/messages.h"
#include "geometry/part_names.h"
#include "model/dbfile.h"
#include "model/kernel_utils.h"
#include "model/parts.h"
#include "model/store.h"

namespace {

constexpr float kMergeTol = 0.001f;
constexpr double kBadCoord = 1e18;

bool bad_coord(float c) { return !(c <= kBadCoord && c >= -kBadCoord); }

void widen(StlBox& box, const float* p) {
  for (int k = 0; k < 3; ++k) {
    box.lo[k] = std::min(box.lo[k], p[k]);
    box.hi[k] = std::max(box.hi[k], p[k]);
  }
}

long long file_size(std::FILE* f) {
  if (std::fseek(f, 0, SEEK_END) != 0) return -1;
  const long long n = std::ftell(f);
  std::rewind(f);
  return n;
}

std::uint32_t le32(const unsigned char* b) {
  return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 |
         std::uint32_t(b[3]) << 24;
}

float lefloat(const unsigned char* b) {
  const std::uint32_t u = le32(b);
  float f;
  std::memcpy(&f, &u, 4);
  return f;
}

// The vertex hash of one import. Corners are kept in cells of a uniform
// grid a few merge distances wide (all three coordinates hashed), so that
// crowded regions of the model do not make the probes long; a vertex looks
// at its own cell and at the neighbour cells that lie within the merge
// distance. Cell indices far apart may share a key (they wrap at 2^21 per
// axis): their nodes are then walked too and told apart by the distance
// test.
class StlNodeTable {
 public:
  StlNodeTable(const StlBox& box, std::size_t vertices) {
    double ext = 0;
    for (int k = 0; k < 3; ++k) {
      lo_[k] = box.lo[k];
      ext = std::max(ext, double(box.hi[k]) - double(box.lo[k]));
    }
    // Cells as small as the merge distance allows, but few enough per axis
    // that their indices stay well inside a long long.
    cell_ = std::max(4.0 * kMergeTol, ext / double(1ll << 40));
    inv_cell_ = 1.0 / cell_;
    // The grid is shifted off the box corner by an odd fraction of a cell,
    // so that corners on round coordinates lie inside their cells and one
    // cell is looked at.
    for (double& l : lo_) l -= 0.37 * cell_;
    std::size_t cap = 1024;
    while (cap < vertices / 2) cap <<= 1;
    resize(cap);
    next_.reserve(vertices / 4 + 1);
    next_.push_back(-1);  // slot 0 unused: nodes are 1-based
  }

  // The matching node made by this import with the smallest index, or -1.
  int find(const float* p) const {
    long long c[3];
    int from[3], to[3];
    for (int k = 0; k < 3; ++k) {
      const double t = (double(p[k]) - lo_[k]) * inv_cell_;
      c[k] = static_cast<long long>(std::floor(t));
      const double f = (t - double(c[k])) * cell_;
      from[k] = f < kMergeTol * 1.01 ? -1 : 0;
      to[k] = cell_ - f < kMergeTol * 1.01 ? 1 : 0;
    }
    int best = -1;
    for (int dx = from[0]; dx <= to[0]; ++dx)
      for (int dy = from[1]; dy <= to[1]; ++dy)
        for (int dz = from[2]; dz <= to[2]; ++dz) {
          const std::uint64_t key = pack(c[0] + dx, c[1] + dy, c[2] + dz);
          // A chain runs from the newest node down: the last match is the
          // oldest.
          for (int n = head(key); n > 0; n = next_[std::size_t(n)]) {
            if (best > 0 && n > best) continue;
            if (std::fabs(p[0] - NODXYZ[n][0]) < kMergeTol &&
                std::fabs(p[1] - NODXYZ[n][1]) < kMergeTol &&
                std::fabs(p[2] - NODXYZ[n][2]) < kMergeTol)
              best = n;
          }
        }
    return best;
  }

  void insert(int node, const float* p) {
    long long c[3];
    for (int k = 0; k < 3; ++k)
      c[k] = static_cast<long long>(std::floor((double(p[k]) - lo_[k]) * inv_cell_));
    const std::uint64_t key = pack(c[0], c[1], c[2]);
    std::size_t s = slot(key);
    if (table_[s].key != key) {
      if (2 * (used_ + 1) > table_.size()) {
        resize(2 * table_.size());
        s = slot(key);
      }
      ++used_;
    }
    if (next_.size() <= std::size_t(node)) next_.resize(std::size_t(node) + 1, -1);
    next_[std::size_t(node)] = table_[s].key == key ? table_[s].head : -1;
    table_[s] = {key, node};
  }

 private:
  struct Entry {
    std::uint64_t key = ~0ull;
    int head = -1;
  };
  static constexpr std::uint64_t kCoord = (1ull << 21) - 1;
  static std::uint64_t pack(long long x, long long y, long long z) {
    return (std::uint64_t(x + 2) & kCoord) | (std::uint64_t(y + 2) & kCoord) << 21 |
           (std::uint64_t(z + 2) & kCoord) << 42;
  }
  std::size_t slot(std::uint64_t key) const {
    // The top bits of the product, so that every coordinate of the cell
    // counts.
    std::size_t s = std::size_t((key * 0x9E3779B97F4A7C15ull) >> shift_);
    while (table_[s].key != ~0ull && table_[s].key != key) s = (s + 1) & mask_;
    return s;
  }
  void resize(std::size_t cap) {
    std::vector<Entry> old(cap);
    old.swap(table_);
    mask_ = cap - 1;
    shift_ = 64;
    for (std::size_t c = cap; c > 1; c >>= 1) --shift_;
    for (const Entry& e : old)
      if (e.key != ~0ull) table_[slot(e.key)] = e;
  }
  int head(std::uint64_t key) const {
    const Entry& e = table_[slot(key)];
    return e.key == key ? e.head : -1;
  }

  double lo_[3] = {};
  double cell_ = 1, inv_cell_ = 1;
  std::vector<Entry> table_;
  std::vector<int> next_;  // nodes of the same cell, by node index
  std::size_t mask_ = 0;
  int shift_ = 64;
  std::size_t used_ = 0;
};

// The nodes of recently met corners by their exact coordinates (a
// direct-mapped cache). A corner met again has the node it had: nodes made
// since carry larger numbers, so the oldest match cannot change.
class StlRecentCorners {
 public:
  StlRecentCorners() : slots_(kSlots) {}
  int find(const float* p, std::uint32_t (&bits)[3], std::size_t& at) const {
    std::memcpy(bits, p, sizeof bits);
    const std::uint64_t h = (std::uint64_t(bits[0]) * 0x9E3779B97F4A7C15ull) ^
                            (std::uint64_t(bits[1]) * 0xC2B2AE3D27D4EB4Full) ^
                            (std::uint64_t(bits[2]) * 0x165667B19E3779F9ull);
    at = std::size_t((h ^ (h >> 29)) & (kSlots - 1));
    const Slot& s = slots_[at];
    return s.node > 0 && s.bits[0] == bits[0] && s.bits[1] == bits[1] && s.bits[2] == bits[2]
               ? s.node
               : -1;
  }
  void put(std::size_t at, const std::uint32_t (&bits)[3], int node) {
    Slot& s = slots_[at];
    std::memcpy(s.bits, bits, sizeof bits);
    s.node = node;
  }

 private:
  static constexpr std::size_t kSlots = 1 << 16;
  struct Slot {
    std::uint32_t bits[3] = {};
    int node = 0;
  };
  std::vector<Slot> slots_;
};

}  // namespace

int stl_file_is_binary(const char* path) {
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return -1;
  const long long size = file_size(f);
  unsigned char head[133];
  const std::size_t got = std::fread(head, 1, sizeof head, f);
  std::fclose(f);
  if (got >= 84) {
    // A file whose size is that of its declared facets (plus a few trailing
    // bytes) is binary whatever its header and attribute bytes say.
    const long long count = le32(head + 80);
    const long long need = 84 + 50 * count;
    if (size >= need && size - need < 50) return 1;
  }
  if (got < 133) return 0;
  // Otherwise the low byte of the first facet's attribute count decides.
  return head[132] == 0 ? 1 : 0;
}

namespace {

// Lines of a file through a large buffer (a line ends at LF). The byte
// after every line given is readable and is an LF, so that scans of a line
// may stop at it.
class LineReader {
 public:
  explicit LineReader(std::FILE* f) : f_(f), buf_(1 << 20) {}
  // The next line without its LF; false at the end.
  bool next(const char*& b, const char*& e) {
    for (;;) {
      char* nl = static_cast<char*>(std::memchr(buf_.data() + at_, '\n', end_ - at_));
      if (nl) {
        b = buf_.data() + at_;
        e = nl;
        at_ = std::size_t(nl - buf_.data()) + 1;
        return true;
      }
      if (eof_) {
        if (at_ >= end_) return false;
        b = buf_.data() + at_;
        e = buf_.data() + end_;
        buf_[end_] = '\n';  // the room kept behind the data
        at_ = end_;
        return true;
      }
      // Move the partial line to the front and read on, keeping one byte
      // free behind the data.
      std::memmove(buf_.data(), buf_.data() + at_, end_ - at_);
      end_ -= at_;
      at_ = 0;
      if (end_ + 1 >= buf_.size()) buf_.resize(buf_.size() * 2);
      const std::size_t n = std::fread(buf_.data() + end_, 1, buf_.size() - 1 - end_, f_);
      if (n == 0) eof_ = true;
      end_ += n;
    }
  }

 private:
  std::FILE* f_;
  std::vector<char> buf_;
  std::size_t at_ = 0, end_ = 0;
  bool eof_ = false;
};

constexpr std::array<bool, 256> kBlanks = [] {
  std::array<bool, 256> t{};
  for (unsigned char c : {' ', '\t', '\r', '\f', '\v'}) t[c] = true;
  return t;
}();
bool is_blank(char c) { return kBlanks[static_cast<unsigned char>(c)]; }

// The first word of [b, e), lower-cased, into w (at most 15 characters);
// b moves behind it.
void word_at(const char*& b, const char* e, char* w) {
  while (b < e && is_blank(*b)) ++b;
  int n = 0;
  while (b < e && !is_blank(*b)) {
    if (n < 15) w[n++] = *b >= 'A' && *b <= 'Z' ? char(*b - 'A' + 'a') : *b;
    ++b;
  }
  w[n] = '\0';
}

// A real written plainly (sign, at most 8 digits, a point, an exponent
// within 10 of the digits, then a blank or the line's end): the digits and
// the power of ten are both exact floats, so one multiplication or
// division rounds as a full conversion does. false for any other form.
bool plain_real(const char*& b, const char* e, float& out) {
  static constexpr float kPow10[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                     1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
  // The scans stop at the LF behind the line without looking at e.
  const char* c = b;
  const bool neg = *c == '-';
  if (neg) ++c;
  std::uint32_t w = 0;
  const char* from = c;
  for (; unsigned(*c - '0') < 10; ++c) w = 10 * w + std::uint32_t(*c - '0');
  std::ptrdiff_t digits = c - from, scale = 0;
  if (*c == '.') {
    from = ++c;
    for (; unsigned(*c - '0') < 10; ++c) w = 10 * w + std::uint32_t(*c - '0');
    scale = from - c;
    digits -= scale;
  }
  if (digits == 0 || digits > 8 || w > (1u << 24)) return false;
  if (*c == 'e' || *c == 'E') {
    ++c;
    const bool eneg = *c == '-';
    if (*c == '-' || *c == '+') ++c;
    std::uint32_t x = 0;
    from = c;
    for (; unsigned(*c - '0') < 10; ++c) x = 10 * x + std::uint32_t(*c - '0');
    if (c == from || c - from > 3) return false;
    scale += eneg ? -std::ptrdiff_t(x) : std::ptrdiff_t(x);
  }
  if (c > e || (c < e && !is_blank(*c))) return false;
  if (scale < -10 || scale > 10) return false;
  float v = float(w);
  v = scale >= 0 ? v * kPow10[scale] : v / kPow10[-scale];
  out = neg ? -v : v;
  b = c;
  return true;
}

enum class Keyword { other, vertex, facet, endsolid };

// The keyword that begins at b as a word of its own, in any case; b
// moves behind it.
Keyword keyword_at(const char*& b, const char* e) {
  auto is = [&](const char* k, std::ptrdiff_t n) {
    if (e - b < n || (e - b > n && !is_blank(b[n]))) return false;
    for (std::ptrdiff_t i = 0; i < n; ++i)
      if (char(b[i] | 0x20) != k[i]) return false;
    b += n;
    return true;
  };
  switch (char(*b | 0x20)) {
    case 'v':
      return is("vertex", 6) ? Keyword::vertex : Keyword::other;
    case 'f':
      return is("facet", 5) ? Keyword::facet : Keyword::other;
    case 'e':
      return is("endsolid", 8) ? Keyword::endsolid : Keyword::other;
    default:
      return Keyword::other;
  }
}

// Up to three reals from [b, e); the count read.
int reals_at(const char* b, const char* e, float* out) {
  int n = 0;
  while (n < 3) {
    while (is_blank(*b)) ++b;  // stops at the LF behind the line
    if (b < e && *b == '+') ++b;
    if (plain_real(b, e, out[n])) {
      ++n;
      continue;
    }
    const auto r = std::from_chars(b, e, out[n]);
    if (r.ec != std::errc()) break;
    b = r.ptr;
    ++n;
  }
  return n;
}

}  // namespace

int read_ascii_stl(const char* path, std::vector<StlFacet>& facets, StlBox& box) {
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return -1;
  // A facet of the usual layout takes 80 bytes of text or more: room for
  // that many at once (pages never written stay unused; a terser file
  // grows the array).
  const long long size = file_size(f);
  if (size > 0) facets.reserve(std::size_t(size / 80 + 1));
  LineReader lines(f);
  const char *b, *e;
  char w[16];
  if (!lines.next(b, e)) {
    std::fclose(f);
    return -1;
  }
  word_at(b, e, w);
  if (std::strncmp(w, "solid", 5) != 0) {
    std::fclose(f);
    return -1;
  }
  StlFacet cur{};
  int open = 0, nv = 0, bad = 0;
  while (lines.next(b, e)) {
    // The keyword of the line: only "vertex", "facet" and "endsolid"
    // matter, in any case; other lines are passed over unread.
    while (is_blank(*b)) ++b;  // the scans stop at the LF behind the line
    const Keyword key = keyword_at(b, e);
    if (key == Keyword::vertex) {
      if (!open) continue;
      float* p = cur.v + 3 + 3 * nv;
      reals_at(b, e, p);
      if (bad_coord(p[0]) || bad_coord(p[1]) || bad_coord(p[2])) bad = 1;
      widen(box, p);
      if (++nv == 3) {
        facets.push_back(cur);
        open = 0;
      }
    } else if (key == Keyword::facet) {
      if (!open) {
        cur = StlFacet{};
        nv = 0;
        open = 1;
      }
      // The normal is not read: the corners' order gives the facet's side.
    } else if (key == Keyword::endsolid) {
      break;
    }
  }
  std::fclose(f);
  if (bad) {
    print_msg(100819, "");
    facets.clear();
    return -1;
  }
  return 1;
}

int read_binary_stl(const char* path, std::vector<StlFacet>& facets, StlBox& box) {
  std::FILE* f = std::fopen(path, "rb");
  if (!f) {
    print_msg(100108, "");
    return -1;
  }
  const long long size = file_size(f);
  unsigned char head[84];
  if (std::fread(head, 1, 84, f) != 84) {
    std::fclose(f);
    return 0;
  }
  const std::int32_t declared = static_cast<std::int32_t>(le32(head + 80));
  if (declared <= 0) {
    std::fclose(f);
    return 0;
  }
  // The count is trusted only as far as the file holds whole facets.
  const long long held = size > 84 ? (size - 84) / 50 : 0;
  const long long count = std::min<long long>(declared, held);
  facets.reserve(std::size_t(count));
  std::vector<unsigned char> buf(50 * 4096);
  long long done = 0;
  int bad = 0;
  while (done < count && !bad) {
    const long long chunk = std::min<long long>(4096, count - done);
    if (std::fread(buf.data(), 50, std::size_t(chunk), f) != std::size_t(chunk)) break;
    for (long long i = 0; i < chunk; ++i) {
      const unsigned char* b = buf.data() + 50 * i;
      StlFacet t;
      for (int k = 0; k < 12; ++k) t.v[k] = lefloat(b + 4 * k);
      for (int k = 3; k < 12; ++k)
        if (bad_coord(t.v[k])) bad = 1;
      widen(box, t.v + 3);
      widen(box, t.v + 6);
      widen(box, t.v + 9);
      facets.push_back(t);
      if (bad) break;
    }
    done += chunk;
  }
  std::fclose(f);
  if (bad) {
    print_msg(100819, "");
    facets.clear();
    facets.shrink_to_fit();
    return -1;
  }
  return facets.empty() ? 0 : 1;
}

void stl_part_name(long long k, char* out) {
  std::memcpy(out, "STL00000", 9);
  if (k <= 0) return;
  char digits[24];
  const int n = std::snprintf(digits, sizeof digits, "%lld", k);
  if (n >= 8) {
    std::memcpy(out, digits, 8);
  } else {
    std::memcpy(out + 8 - n, digits, std::size_t(n));
  }
  out[8] = '\0';
}

int add_stl_triangle(int n1, int n2, int n3) {
  if (NELEM + 1 >= ELEMCAP) {
    print_msg(101924, "");
    return -1;
  }
  const int e = ++NELEM;
  const int id = ++MAXEID;
  std::fill(ELEMREC[e], ELEMREC[e] + ELEMREC_WORDS, 0);
  ELEMREC[e][0] = id;
  ELEMREC[e][1] = 0;
  ELEMREC[e][2] = n1;
  ELEMREC[e][3] = n2;
  ELEMREC[e][4] = n3;
  SETELCODE(ELCODE[e], ELT_SHELL, CURPART, 3, 0, 0, 0);
  return NELEM;
}

int build_stl_mesh(const std::vector<StlFacet>& facets, const StlBox& box) {
  char name[9];
  long long k = 0;
  stl_part_name(k, name);
  while (part_name_exists(name)) stl_part_name(++k, name);
  int part = 0;
  GETPART(part, name, 8);
  CURPART = part;
  StlNodeTable table(box, 3 * facets.size());
  StlRecentCorners recent;
  for (const StlFacet& t : facets) {
    int node[3];
    for (int c = 0; c < 3; ++c) {
      const float* p = t.v + 3 + 3 * c;
      std::uint32_t bits[3];
      std::size_t at = 0;
      int n = recent.find(p, bits, at);
      if (n < 0) n = table.find(p);
      if (n < 0) {
        if (NNODE + 1 >= NODECAP) {
          print_msg(100333, "");
          return -1;
        }
        n = ++NNODE;
        int id = ++MAXNID;
        NODXYZ[n][0] = p[0];
        NODXYZ[n][1] = p[1];
        NODXYZ[n][2] = p[2];
        IPACK100(id, 1);
        NODEID[n] = id;
        table.insert(n, p);
      }
      recent.put(at, bits, n);
      node[c] = n;
    }
    if (add_stl_triangle(node[0], node[1], node[2]) < 0) return -1;
  }
  return 1;
}

int import_stl_path(const char* path) {
  set_busy_lamp();
  set_main_cursor(1);
  std::vector<StlFacet> facets;
  StlBox box;
  int result = -1;
  const int binary = stl_file_is_binary(path);
  if (binary == 1) {
    result = read_binary_stl(path, facets, box);
  } else if (binary == 0) {
    result = read_ascii_stl(path, facets, box);
  }
  if (result != -1) build_stl_mesh(facets, box);
  set_ready_lamp();
  set_main_cursor(0);
  return result;
}

void import_stl(int& result) { result = import_stl_path(FILEPATH); }
void import_stl_file(int& status) { import_stl(status); }

namespace {

void write_stl_facet(std::FILE* f, int a, int b, int c) {
  const float* P = NODXYZ[a];
  const float* Q = NODXYZ[b];
  const float* R = NODXYZ[c];
  const float u[3] = {Q[0] - P[0], Q[1] - P[1], Q[2] - P[2]};
  const float v[3] = {R[0] - Q[0], R[1] - Q[1], R[2] - Q[2]};
  float n[3];
  CROSSPROD(u, v, n);
  int status = 0;
  float len = 0;
  UNITVEC(n, status, len);
  if (status != 1) {
    n[0] = 0;
    n[1] = 0;
    n[2] = 1;
  }
  std::fprintf(f, "%s %f %f %f\n", "facet normal", n[0], n[1], n[2]);
  std::fputs(" outer loop\n", f);
  for (const float* p : {P, Q, R}) std::fprintf(f, " %s %f %f %f\n", "vertex", p[0], p[1], p[2]);
  std::fputs(" endloop\n", f);
  std::fputs("endfacet\n", f);
}

}  // namespace

int write_stl_file(const char* path) {
  set_busy_lamp();
  set_main_cursor(1);
  std::FILE* f = std::fopen(path, "w");
  if (!f) {
    set_ready_lamp();
    set_main_cursor(0);
    return 0;
  }
  std::fputs("solid kestrova stl\n", f);
  for (int e = 1; e <= NELEM; ++e) {
    const int type = ELTYPE(ELCODE[e]);
    if (type != ELT_SHELL && type != ELT_SHELL2) continue;
    const int* w = ELEMREC[e];
    switch (ELNNODE(ELCODE[e])) {
      case 3:
        write_stl_facet(f, w[2], w[3], w[4]);
        break;
      case 4:
        write_stl_facet(f, w[2], w[3], w[4]);
        write_stl_facet(f, w[4], w[5], w[2]);
        break;
      default:
        break;
    }
  }
  std::fputs("endsolid kestrova stl\n", f);
  const int failed = std::ferror(f);
  const int closed = std::fclose(f);
  set_ready_lamp();
  set_main_cursor(0);
  return failed || closed != 0 ? 0 : 1;
}

void export_stl(int& result) { result = write_stl_file(FILEPATH); }
void export_stl_file(int& status) { status = write_stl_file(FILEPATH) == 1 ? 1 : -1; }
