#include "translate/dxf_reader.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

// ---------------------------------------------------------------------------
// Groups.

namespace {

constexpr int kMaxValue = 256;
const char kSentinel[] = "AutoCAD Binary DXF\r\n\x1a";  // and a NUL: 22 bytes

enum ValueKind { V_STRING, V_DOUBLE, V_INT16, V_INT32, V_INT64, V_BYTE, V_CHUNK };

// The value of every group code range of the binary encoding.
ValueKind binary_value_kind(int c) {
  if ((c >= 10 && c <= 59) || (c >= 110 && c <= 149) || (c >= 210 && c <= 239) ||
      (c >= 460 && c <= 469) || (c >= 1010 && c <= 1059))
    return V_DOUBLE;
  if ((c >= 60 && c <= 79) || (c >= 170 && c <= 179) || (c >= 270 && c <= 289) ||
      (c >= 370 && c <= 389) || (c >= 400 && c <= 409) || (c >= 1060 && c <= 1070))
    return V_INT16;
  if ((c >= 90 && c <= 99) || (c >= 420 && c <= 429) || (c >= 440 && c <= 459) || c == 1071)
    return V_INT32;
  if (c >= 160 && c <= 169) return V_INT64;
  if (c >= 290 && c <= 299) return V_BYTE;
  if ((c >= 310 && c <= 319) || c == 1004) return V_CHUNK;
  return V_STRING;
}

std::string real_text(double v) {
  char buf[64];
  if (std::fabs(v) < 1e15) {
    std::snprintf(buf, sizeof buf, "%f", v);
  } else {
    std::snprintf(buf, sizeof buf, "%g", v);
  }
  return buf;
}

std::FILE* g_log = nullptr;

}  // namespace

bool DxfFile::load(const char* path) {
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  std::string bytes;
  char buf[65536];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
  const bool ok = !std::ferror(f);
  std::fclose(f);
  if (ok) load_bytes(std::move(bytes));
  return ok;
}

void DxfFile::load_bytes(std::string bytes) {
  data_ = std::move(bytes);
  pos_ = 0;
  binary_ = false;
}

int DxfFile::detect_binary() {
  binary_ = data_.size() >= 22 && std::memcmp(data_.data(), kSentinel, 21) == 0 && data_[21] == 0;
  pos_ = binary_ ? 22 : 0;
  // Releases up to 12 write one byte per group code: the byte after the
  // first code (0) is then the first letter of "SECTION".
  code_bytes_ = binary_ && data_.size() > 23 && data_[23] != 0 ? 1 : 2;
  return binary_ ? 1 : 0;
}

int DxfFile::read_binary_value(int code, DxfGroup& g) {
  const std::size_t left = data_.size() - pos_;
  const unsigned char* b = reinterpret_cast<const unsigned char*>(data_.data()) + pos_;
  auto need = [&](std::size_t n) { return left >= n; };
  switch (binary_value_kind(code)) {
    case V_DOUBLE: {
      if (!need(8)) return -1;
      std::uint64_t u = 0;
      for (int k = 7; k >= 0; --k) u = u << 8 | b[k];
      std::memcpy(&g.number, &u, 8);
      g.value = real_text(g.number);
      return 8;
    }
    case V_INT16: {
      if (!need(2)) return -1;
      const std::int16_t v = std::int16_t(b[0] | b[1] << 8);
      g.number = v;
      g.value = std::to_string(v);
      return 2;
    }
    case V_INT32: {
      if (!need(4)) return -1;
      const std::int32_t v = std::int32_t(std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 |
                                          std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24);
      g.number = v;
      g.value = std::to_string(v);
      return 4;
    }
    case V_INT64: {
      if (!need(8)) return -1;
      std::uint64_t u = 0;
      for (int k = 7; k >= 0; --k) u = u << 8 | b[k];
      g.number = double(std::int64_t(u));
      g.value = std::to_string(std::int64_t(u));
      return 8;
    }
    case V_BYTE:
      if (!need(1)) return -1;
      g.number = b[0];
      g.value = std::to_string(int(b[0]));
      return 1;
    case V_CHUNK:
      if (!need(1) || !need(1 + std::size_t(b[0]))) return -1;
      g.value.clear();
      return 1 + b[0];
    case V_STRING: {
      const void* nul = std::memchr(b, 0, left);
      if (!nul) return -1;
      const std::size_t n = std::size_t(static_cast<const unsigned char*>(nul) - b);
      g.value.assign(reinterpret_cast<const char*>(b), std::min<std::size_t>(n, kMaxValue));
      g.number = std::atof(g.value.c_str());
      return int(n + 1);
    }
  }
  return -1;
}

int DxfFile::read_group(DxfGroup& g) {
  g.code = 0;
  g.value.clear();
  g.number = 0;
  const std::size_t start = pos_;
  if (binary_) {
    const unsigned char* b = reinterpret_cast<const unsigned char*>(data_.data());
    int code;
    if (code_bytes_ == 2) {
      if (data_.size() - pos_ < 2) return 0;
      code = b[pos_] | b[pos_ + 1] << 8;
      pos_ += 2;
    } else {
      if (data_.size() - pos_ < 1) return 0;
      code = b[pos_++];
      if (code == 255) {  // a code beyond one byte follows in two
        if (data_.size() - pos_ < 2) return 0;
        code = b[pos_] | b[pos_ + 1] << 8;
        pos_ += 2;
      }
    }
    const int n = read_binary_value(code, g);
    if (n < 0) {
      pos_ = data_.size();
      g.value.clear();
      return 0;
    }
    pos_ += std::size_t(n);
    g.code = code;
    return int(pos_ - start);
  }
  // ASCII: a code line and a value line.
  auto next_line = [&](std::string& line) {
    if (pos_ >= data_.size()) return false;
    std::size_t nl = data_.find('\n', pos_);
    const std::size_t end = nl == std::string::npos ? data_.size() : nl + 1;
    line.assign(data_, pos_, end - pos_);
    pos_ = end;
    const std::size_t cut = line.find_first_of("\r\n");
    if (cut != std::string::npos) line.resize(cut);
    return true;
  };
  std::string code_line, value_line;
  if (!next_line(code_line) || !next_line(value_line)) {
    pos_ = data_.size();
    return 0;
  }
  g.code = std::atoi(code_line.c_str());
  if (value_line.size() > kMaxValue) value_line.resize(kMaxValue);
  g.value = value_line;
  g.number = std::atof(value_line.c_str());
  return int(pos_ - start);
}

void open_dxf_log(const char* path) {
  close_dxf_log();
  g_log = std::fopen(path, "w+");
}

void close_dxf_log() {
  if (g_log) std::fclose(g_log);
  g_log = nullptr;
}

void write_dxf_log(const std::string& text) {
  if (g_log) std::fprintf(g_log, "%.270s\n", text.c_str());
}

// ---------------------------------------------------------------------------
// Document.

int find_or_add_layer(DxfDocument& doc, const std::string& name) {
  for (std::size_t i = 0; i < doc.layers.size(); ++i)
    if (doc.layers[i].name == name) return int(i);
  doc.layers.push_back(DxfLayer{name, {}});
  return int(doc.layers.size()) - 1;
}

int find_dxf_block(const DxfDocument& doc, const std::string& name) {
  for (std::size_t i = 0; i < doc.blocks.size(); ++i)
    if (doc.blocks[i].name == name) return int(i);
  return -1;
}

namespace {

// Largest arrays taken from counts in a file: beyond them the entity is
// refused rather than allocated.
constexpr long kMaxCount = 10000000;
constexpr long kMaxInsertCells = 100000;

class DocReader {
 public:
  DocReader(DxfFile& f, DxfDocument& d) : f_(f), doc_(d) {}
  int run();

 private:
  int header();
  int skip_section(const char* name);
  int tables();
  int blocks();
  // Entities until the group 0 `end`; into `block` lists or, with none, the
  // layer of each record.
  int entities(const char* end, DxfEntityLists* block);

  // Readers of one entity: groups up to the next group 0, left unread.
  template <typename F>
  bool each_group(F&& take) {
    DxfGroup g;
    for (;;) {
      const int n = f_.read_group(g);
      if (n == 0) return false;
      if (g.code == 0) {
        f_.step_back(n);
        return true;
      }
      take(g);
    }
  }
  void common(const DxfGroup& g, std::string& layer, int& paper) {
    if (g.code == 8) layer = g.value;
    if (g.code == 67) paper = int(g.number);
  }
  DxfEntityLists& lists_for(DxfEntityLists* block, const std::string& layer) {
    if (block) return *block;
    return doc_.layers[std::size_t(find_or_add_layer(doc_, layer))].lists;
  }

  void add_line(DxfEntityLists* block);
  void add_arc(DxfEntityLists* block);
  void add_trace(DxfEntityLists* block);
  void add_spline(DxfEntityLists* block);
  int add_3dface_run(DxfEntityLists* block);
  void add_polyline(DxfEntityLists* block);
  void add_lwpolyline(DxfEntityLists* block);
  void add_insert(DxfEntityLists* block);
  void read_vertex(DxfVertexRec& v);

  DxfFile& f_;
  DxfDocument& doc_;
};

int DocReader::run() {
  f_.detect_binary();
  DxfGroup g;
  std::string last;
  int last_code = -1;
  while (f_.read_group(g) > 0) {
    last = g.value;
    last_code = g.code;
    if (g.value == "EOF") break;
    if (g.value != "SECTION") continue;
    if (f_.read_group(g) == 0 || g.code != 2) return 1;
    const std::string name = g.value;
    int r;
    if (name == "HEADER") {
      r = header();
    } else if (name == "CLASSES" || name == "OBJECTS") {
      r = skip_section(name.c_str());
    } else if (name == "TABLES") {
      r = tables();
    } else if (name == "BLOCKS") {
      r = blocks();
    } else if (name == "ENTITIES") {
      r = entities("ENDSEC", nullptr);
    } else {
      r = 1;
    }
    if (r != 0) {
      write_dxf_log(name + " section error");
      return r;
    }
  }
  write_dxf_log(last + " encountered!");
  return last_code == 0 && last == "EOF" ? 0 : 1;
}

int DocReader::header() {
  DxfGroup g;
  while (f_.read_group(g) > 0) {
    if (g.value == "ENDSEC") {
      if (g.code == 0) return 0;
      break;
    }
    if (g.code == 9 && (g.value == "$ACADVER" || g.value == "$CLAYER")) {
      const int want = g.value == "$ACADVER" ? 1 : 8;
      if (f_.read_group(g) == 0 || g.code != want) break;
    }
  }
  write_dxf_log("error: reading HEADER section");
  return 1;
}

int DocReader::skip_section(const char* name) {
  DxfGroup g;
  while (f_.read_group(g) > 0)
    if (g.code == 0 && g.value == "ENDSEC") return 0;
  write_dxf_log(std::string("error: reading ") + name + " section");
  return 1;
}

int DocReader::tables() {
  DxfGroup g;
  for (;;) {
    if (f_.read_group(g) == 0) break;
    if (g.code == 0 && g.value == "ENDSEC") return 0;
    // The table's own groups, up to and including the next group 0.
    std::string table;
    bool ended = false;
    for (;;) {
      if (f_.read_group(g) == 0) {
        ended = true;
        break;
      }
      if (g.code == 2) table = g.value;
      if (g.code == 0) break;
    }
    if (ended) break;
    if (table == "LAYER" || table == "BLOCK_RECORD") {
      const bool layers = table == "LAYER";
      write_dxf_log(layers ? "\n*** list of layers: " : "\n*** list of blocks: ");
      if (layers) doc_.layers.clear();
      // g is the first entry's group 0 (or ENDTAB).
      while (g.value != "ENDTAB") {
        std::string name;
        if (!each_group([&](const DxfGroup& e) {
              if (e.code == 2) name = e.value;
            }))
          break;
        write_dxf_log(name);
        if (layers) {
          doc_.layers.push_back(DxfLayer{name, {}});
        } else {
          doc_.blocks.push_back(DxfBlock{name, {}, {}});
        }
        if (f_.read_group(g) == 0) break;
      }
      if (g.value != "ENDTAB") break;
    } else {
      while (g.value != "ENDTAB")
        if (f_.read_group(g) == 0) {
          write_dxf_log("error: reading TABLES section");
          return 1;
        }
    }
  }
  write_dxf_log("error: reading TABLES section");
  return 1;
}

int DocReader::blocks() {
  DxfGroup g;
  for (;;) {
    if (f_.read_group(g) == 0) break;
    if (g.code == 0 && g.value == "ENDSEC") return 0;
    std::string name;
    DxfPoint base;
    if (!each_group([&](const DxfGroup& e) {
          if (e.code == 2) name = e.value;
          if (e.code == 10) base.x = e.number;
          if (e.code == 20) base.y = e.number;
          if (e.code == 30) base.z = e.number;
        }))
      break;
    int b = find_dxf_block(doc_, name);
    if (b < 0) {
      doc_.blocks.push_back(DxfBlock{name, {}, {}});
      b = int(doc_.blocks.size()) - 1;
    }
    DxfEntityLists lists = std::move(doc_.blocks[std::size_t(b)].lists);
    const int r = entities("ENDBLK", &lists);
    doc_.blocks[std::size_t(b)].lists = std::move(lists);
    doc_.blocks[std::size_t(b)].base = base;
    if (r != 0) return r;
    // The ENDBLK entity's groups.
    if (!each_group([](const DxfGroup&) {})) break;
  }
  write_dxf_log("error: reading BLOCKS section");
  return 1;
}

int DocReader::entities(const char* end, DxfEntityLists* block) {
  DxfGroup g;
  while (f_.read_group(g) > 0) {
    if (g.code != 0) continue;
    const std::string& v = g.value;
    if (v == end) return 0;
    if (v == "CIRCLE" || v == "ARC" || v == "ELLIPSE") {
      add_arc(block);
    } else if (v == "POINT" || v == "LINE") {
      add_line(block);
    } else if (v == "SPLINE") {
      add_spline(block);
    } else if (v == "TRACE") {
      add_trace(block);
    } else if (v == "POLYLINE") {
      add_polyline(block);
    } else if (v == "LWPOLYLINE") {
      add_lwpolyline(block);
    } else if (v == "3DFACE") {
      const int r = add_3dface_run(block);
      if (r != 0) return r;
    } else if (v == "INSERT") {
      add_insert(block);
    }
  }
  return 1;
}

void DocReader::add_line(DxfEntityLists* block) {
  DxfLineRec r;
  bool end_given[3] = {};
  each_group([&](const DxfGroup& g) {
    common(g, r.layer, r.paper);
    switch (g.code) {
      // A start coordinate also sets the end's until the end's own group
      // comes, so that a POINT has two equal points whatever the order.
      case 10: r.p0.x = g.number; if (!end_given[0]) r.p1.x = g.number; break;
      case 20: r.p0.y = g.number; if (!end_given[1]) r.p1.y = g.number; break;
      case 30: r.p0.z = g.number; if (!end_given[2]) r.p1.z = g.number; break;
      case 11: r.p1.x = g.number; end_given[0] = true; break;
      case 21: r.p1.y = g.number; end_given[1] = true; break;
      case 31: r.p1.z = g.number; end_given[2] = true; break;
      default: break;
    }
  });
  lists_for(block, r.layer).lines.push_back(r);
}

void DocReader::add_arc(DxfEntityLists* block) {
  DxfArcRec r;
  DxfPoint c, major, n{0, 0, 1};
  double radius = 0, start = 0, end = 360;
  each_group([&](const DxfGroup& g) {
    common(g, r.layer, r.paper);
    switch (g.code) {
      case 10: c.x = g.number; break;
      case 20: c.y = g.number; break;
      case 30: c.z = g.number; break;
      case 11: major.x = g.number; break;
      case 21: major.y = g.number; break;
      case 31: major.z = g.number; break;
      case 40: radius = g.number; break;
      case 41: case 50: start = g.number; break;
      case 42: case 51: end = g.number; break;
      case 210: n.x = g.number; break;
      case 220: n.y = g.number; break;
      case 230: n.z = g.number; break;
      default: break;
    }
  });
  const double ml = std::sqrt(major.x * major.x + major.y * major.y + major.z * major.z);
  if (ml < 1e-10) {
    r.arc = circle_arc(c, radius, start, end, n);
  } else {
    r.arc = ellipse_arc(c, major, radius, start, end, n);
  }
  lists_for(block, r.layer).arcs.push_back(r);
}

void DocReader::add_trace(DxfEntityLists* block) {
  DxfTraceRec r;
  DxfPoint n{0, 0, 1};
  each_group([&](const DxfGroup& g) {
    common(g, r.layer, r.paper);
    const int c = g.code;
    if (c >= 10 && c <= 13) r.c[c - 10].x = g.number;
    if (c >= 20 && c <= 23) r.c[c - 20].y = g.number;
    if (c >= 30 && c <= 33) r.c[c - 30].z = g.number;
    if (c == 210) n.x = g.number;
    if (c == 220) n.y = g.number;
    if (c == 230) n.z = g.number;
  });
  for (DxfPoint& p : r.c) p = ocs_to_world(p, n);
  lists_for(block, r.layer).traces.push_back(r);
}

void DocReader::add_spline(DxfEntityLists* block) {
  DxfSplineRec r;
  DxfSpline& s = r.spline;
  long nk = -1, nc = -1, nf = -1;
  // A count can not exceed the groups the file has room for (a group takes
  // at least four bytes).
  const long most = std::min<long>(kMaxCount, long(f_.size() / 4));
  std::size_t ik = 0, iw = 0, ic = 0, ifit = 0;
  bool bad = false;
  each_group([&](const DxfGroup& g) {
    common(g, r.layer, r.paper);
    const long count = long(g.number);
    switch (g.code) {
      case 70: s.flags = int(g.number); break;
      case 71: s.degree = int(g.number); break;
      case 72:
        if (count < 0 || count > most) { bad = true; break; }
        nk = count; s.knots.assign(std::size_t(count), 0.0); break;
      case 73:
        if (count < 0 || count > most) { bad = true; break; }
        nc = count; s.ctrl.assign(std::size_t(count), {}); s.weights.assign(std::size_t(count), 1.0);
        break;
      case 74:
        if (count < 0 || count > most) { bad = true; break; }
        nf = count; s.fit.assign(std::size_t(count), {}); break;
      case 40: if (ik < s.knots.size()) s.knots[ik] = g.number; ++ik; break;
      case 41: if (iw < s.weights.size()) s.weights[iw] = g.number; ++iw; break;
      case 10: ++ic; if (ic <= s.ctrl.size()) s.ctrl[ic - 1].x = g.number; break;
      case 20: if (ic >= 1 && ic <= s.ctrl.size()) s.ctrl[ic - 1].y = g.number; break;
      case 30: if (ic >= 1 && ic <= s.ctrl.size()) s.ctrl[ic - 1].z = g.number; break;
      case 11: ++ifit; if (ifit <= s.fit.size()) s.fit[ifit - 1].x = g.number; break;
      case 21: if (ifit >= 1 && ifit <= s.fit.size()) s.fit[ifit - 1].y = g.number; break;
      case 31: if (ifit >= 1 && ifit <= s.fit.size()) s.fit[ifit - 1].z = g.number; break;
      case 42: s.tol[0] = g.number; break;
      case 43: s.tol[1] = g.number; break;
      case 44: s.tol[2] = g.number; break;
      case 210: s.normal.x = g.number; break;
      case 220: s.normal.y = g.number; break;
      case 230: s.normal.z = g.number; break;
      default: break;
    }
  });
  (void)nf;
  // The counts must hold together: n + p + 1 knots, a degree of 1 to 25.
  if (bad || s.degree < 1 || s.degree > 25 || nc < s.degree + 1 ||
      nk != nc + s.degree + 1) {
    write_dxf_log("error: SPLINE with inconsistent counts skipped");
    return;
  }
  lists_for(block, r.layer).splines.push_back(std::move(r));
}

namespace {

// Corners of a 3DFACE run: a point within 1e-10 of an earlier face's point
// takes its index. Cells of a grid hold the points, so that a run of many
// faces is not compared point by point.
class CornerIndex {
 public:
  explicit CornerIndex(std::vector<DxfPoint>& pts) : pts_(pts) {}
  int find(const DxfPoint& p) const {
    long long c[3];
    cell(p, c);
    int best = -1;
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        for (int dz = -1; dz <= 1; ++dz) {
          auto it = cells_.find(key(c[0] + dx, c[1] + dy, c[2] + dz));
          if (it == cells_.end()) continue;
          for (int i : it->second) {
            const DxfPoint& q = pts_[std::size_t(i)];
            if (std::fabs(q.x - p.x) < 1e-10 && std::fabs(q.y - p.y) < 1e-10 &&
                std::fabs(q.z - p.z) < 1e-10 && (best < 0 || i < best))
              best = i;
          }
        }
    return best;
  }
  void add(int i) {
    long long c[3];
    cell(pts_[std::size_t(i)], c);
    cells_[key(c[0], c[1], c[2])].push_back(i);
  }

 private:
  static void cell(const DxfPoint& p, long long* c) {
    const double h = 1e-6;
    const double v[3] = {p.x, p.y, p.z};
    for (int k = 0; k < 3; ++k)
      c[k] = std::isfinite(v[k]) && std::fabs(v[k]) < 1e12 ? (long long)std::floor(v[k] / h) : 0;
  }
  static std::uint64_t key(long long x, long long y, long long z) {
    return std::uint64_t(x) * 0x9E3779B97F4A7C15ull ^ std::uint64_t(y) * 0xC2B2AE3D27D4EB4Full ^
           std::uint64_t(z) * 0x165667B19E3779F9ull;
  }
  std::vector<DxfPoint>& pts_;
  std::unordered_map<std::uint64_t, std::vector<int>> cells_;
};

bool same_point(const DxfPoint& a, const DxfPoint& b) {
  return std::fabs(a.x - b.x) < 1e-10 && std::fabs(a.y - b.y) < 1e-10 &&
         std::fabs(a.z - b.z) < 1e-10;
}

}  // namespace

int DocReader::add_3dface_run(DxfEntityLists* block) {
  DxfFaceRun run;
  CornerIndex index(run.points);
  DxfGroup g;
  for (bool more = true; more;) {
    DxfFace face;
    DxfPoint c[4];
    if (!each_group([&](const DxfGroup& e) {
          common(e, face.layer, face.paper);
          const int k = e.code;
          if (k >= 10 && k <= 13) c[k - 10].x = e.number;
          if (k >= 20 && k <= 23) c[k - 20].y = e.number;
          if (k >= 30 && k <= 33) c[k - 30].z = e.number;
          if (k == 70) face.flags = int(e.number);
        })) {
      write_dxf_log("error: reading group codes");
      return 1;
    }
    std::vector<int> fresh;
    for (int k = 0; k < 4; ++k) {
      if (k == 3 && same_point(c[3], c[2])) {
        face.idx[3] = face.idx[2];
        continue;
      }
      int i = index.find(c[k]);
      if (i < 0) {
        run.points.push_back(c[k]);
        i = int(run.points.size()) - 1;
        fresh.push_back(i);
      }
      face.idx[k] = i;
    }
    for (int i : fresh) index.add(i);  // seen by the later faces only
    if (run.faces.empty()) run.layer = face.layer;
    run.faces.push_back(face);
    const int n = f_.read_group(g);
    if (n == 0) {
      write_dxf_log("error: reading group codes");
      return 1;
    }
    if (g.value != "3DFACE") {
      f_.step_back(n);
      more = false;
    }
  }
  lists_for(block, run.layer).face_runs.push_back(std::move(run));
  return 0;
}

void DocReader::read_vertex(DxfVertexRec& v) {
  each_group([&](const DxfGroup& g) {
    common(g, v.layer, v.paper);
    switch (g.code) {
      case 10: v.at.x = g.number; break;
      case 20: v.at.y = g.number; break;
      case 30: v.at.z = g.number; break;
      case 42: v.bulge = g.number; break;
      case 50: v.tangent = g.number; break;
      case 70: v.flags = int(g.number); break;
      case 71: case 72: case 73: case 74: v.idx[g.code - 71] = int(g.number); break;
      default: break;
    }
  });
}

void DocReader::add_polyline(DxfEntityLists* block) {
  DxfPolylineRec r;
  each_group([&](const DxfGroup& g) {
    common(g, r.layer, r.paper);
    switch (g.code) {
      case 30: r.elevation = g.number; break;
      case 39: r.thickness = g.number; break;
      case 70: r.flags = int(g.number); break;
      case 71: r.m = int(g.number); break;
      case 72: r.n = int(g.number); break;
      case 73: r.smooth_m = int(g.number); break;
      case 74: r.smooth_n = int(g.number); break;
      case 75: r.curve_type = int(g.number); break;
      case 210: r.extrusion.x = g.number; break;
      case 220: r.extrusion.y = g.number; break;
      case 230: r.extrusion.z = g.number; break;
      default: break;
    }
  });
  // Array sizes by kind; vertices beyond them are not kept.
  long cap_a = -1, cap_b = -1;  // -1: as many as come
  const auto product = [](long a, long b) {
    return a < 0 || b < 0 ? 0L : (a * b > kMaxCount ? kMaxCount : a * b);
  };
  if (r.flags & 64) {
    cap_a = std::max(0, r.m);
    cap_b = std::max(0, r.n);
  } else if (r.flags & 16) {
    if (r.flags & 4) {
      cap_a = product(r.smooth_m, r.smooth_n);
      cap_b = product(r.m, r.n);
    } else {
      cap_a = product(r.m, r.n);
      cap_b = 1;
    }
  }
  DxfGroup g;
  for (;;) {
    const int n = f_.read_group(g);
    if (n == 0) break;
    if (g.code != 0) continue;
    if (g.value == "SEQEND") break;
    if (g.value != "VERTEX") {
      f_.step_back(n);
      break;
    }
    DxfVertexRec v;
    read_vertex(v);
    const bool to_a = (r.flags & 64) ? (v.flags & 64) != 0 : (v.flags & 16) == 0;
    std::vector<DxfVertexRec>& list = to_a ? r.a : r.b;
    const long cap = to_a ? cap_a : cap_b;
    if (cap < 0 || long(list.size()) < cap) list.push_back(v);
  }
  if (!(r.flags & (16 | 64))) {
    r.m = int(r.a.size());
    r.n = int(r.b.size());
  }
  DxfEntityLists& lists = lists_for(block, r.layer);
  if (r.flags & (16 | 64)) {
    lists.meshes.push_back(std::move(r));
  } else {
    lists.polylines.push_back(std::move(r));
  }
}

void DocReader::add_lwpolyline(DxfEntityLists* block) {
  DxfPolylineRec r;
  long count = -1;
  each_group([&](const DxfGroup& g) {
    common(g, r.layer, r.paper);
    switch (g.code) {
      case 38: r.elevation = g.number; break;
      case 39: r.thickness = g.number; break;
      case 70: r.flags = int(g.number); break;
      case 90: count = long(g.number); r.m = int(g.number); break;
      case 210: r.extrusion.x = g.number; break;
      case 220: r.extrusion.y = g.number; break;
      case 230: r.extrusion.z = g.number; break;
      case 10: r.a.push_back(DxfVertexRec{}); r.a.back().at.x = g.number; break;
      case 20: if (!r.a.empty()) r.a.back().at.y = g.number; break;
      case 42: if (!r.a.empty()) r.a.back().bulge = g.number; break;
      default: break;
    }
  });
  if (count >= 0 && long(r.a.size()) > count) r.a.resize(std::size_t(count));
  for (DxfVertexRec& v : r.a) {
    v.at.z = r.elevation;
    v.layer = r.layer;
  }
  lists_for(block, r.layer).polylines.push_back(std::move(r));
}

void DocReader::add_insert(DxfEntityLists* block) {
  DxfInsertRec r;
  each_group([&](const DxfGroup& g) {
    common(g, r.layer, r.paper);
    switch (g.code) {
      case 2: r.block = g.value; break;
      case 10: r.at.x = g.number; break;
      case 20: r.at.y = g.number; break;
      case 30: r.at.z = g.number; break;
      case 41: r.sx = g.number; break;
      case 42: r.sy = g.number; break;
      case 43: r.sz = g.number; break;
      case 50: r.rotation = g.number; break;
      case 70: r.columns = int(g.number); break;
      case 71: r.rows = int(g.number); break;
      case 44: r.column_spacing = g.number; break;
      case 45: r.row_spacing = g.number; break;
      case 210: r.extrusion.x = g.number; break;
      case 220: r.extrusion.y = g.number; break;
      case 230: r.extrusion.z = g.number; break;
      default: break;
    }
  });
  if (r.rows < 1 || r.columns < 1) return;
  if (long(r.rows) * long(r.columns) > kMaxInsertCells) {
    write_dxf_log("error: INSERT array of " + r.block + " too large, skipped");
    return;
  }
  DxfEntityLists& lists = lists_for(block, r.layer);
  const double a = r.rotation * DXF_DEG;
  for (int j = 1; j <= r.rows; ++j)
    for (int k = 1; k <= r.columns; ++k) {
      DxfInsertRec cell = r;
      const double dx = (k - 1) * r.column_spacing, dy = (j - 1) * r.row_spacing;
      cell.at.x = r.at.x + dx * std::cos(a) - dy * std::sin(a);
      cell.at.y = r.at.y + dx * std::sin(a) + dy * std::cos(a);
      cell.rows = cell.columns = 1;
      lists.inserts.push_back(cell);
    }
}

}  // namespace

int read_dxf_document(DxfFile& file, DxfDocument& doc) {
  DocReader reader(file, doc);
  return reader.run();
}
