// The second stage of the IGES export: the extract read back record by
// record and written as IGES entities.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>

#include "base/defaults.h"
#include "base/messages.h"
#include "graphics/date_stamps.h"
#include "translate/iges_export.h"

namespace {

using P3 = std::array<float, 3>;

constexpr int kMaxPoolLoops = 197;
constexpr long kMaxPoolPoints = 100000;

// A 20-column field holding one number (blanks around it allowed).
bool field_number(const std::string& line, std::size_t at, double& v) {
  if (line.size() < at + 1) return false;
  const std::string f = line.substr(at, 20);
  const char* s = f.c_str();
  char* end = nullptr;
  v = std::strtod(s, &end);
  if (end == s) return false;
  while (*end == ' ' || *end == '\t' || *end == '\r') ++end;
  return *end == '\0';
}

bool read_point(const std::string& line, P3& p) {
  double v[3];
  for (int k = 0; k < 3; ++k)
    if (!field_number(line, std::size_t(20 * k), v[k])) return false;
  p = {float(v[0]), float(v[1]), float(v[2])};
  return true;
}

int record_kind(const std::string& line) {
  if (line.compare(0, 4, "PART") == 0) return 1;
  if (line.compare(0, 4, "LINE") == 0) return 2;
  if (line.compare(0, 4, "SURF") == 0) return 3;
  return 0;
}

int unit_is_metres() {
  int state = 0, value = 1;
  get_default_int("unit system", 11, state, value);
  return value == 4 ? 1 : 0;
}

std::string base_name(const std::string& path) {
  const std::size_t at = path.find_last_of('/');
  return at == std::string::npos ? path : path.substr(at + 1);
}

class IgesPass {
 public:
  IgesPass(IgesFile& f, int choice) : f_(f), choice_(choice) {}
  int run(const std::vector<std::string>& lines);
  std::map<int, int> counts;

 private:
  // Entities.
  int write_points(const std::vector<P3>& pts, int sub, int use);
  int write_copious(const std::vector<P3>& pts, int sub, int use);
  int write_spline(const IgesSpline& s, int sub, int use);
  void free_curve(std::vector<P3>& pts);
  bool surface(const std::vector<std::string>& lines, std::size_t& i);
  int boundary_curve(std::vector<P3> pts, const std::vector<int>& ends,
                     const std::vector<P3>& as_read, int use);
  std::vector<P3> loop_points(const std::vector<std::string>& lines, std::size_t& i);
  void note(int type) {
    ++counts[type];
    if (f_.entities() % 500 == 0) print_msg(103555, std::to_string(f_.entities()).c_str());
  }

  IgesFile& f_;
  int choice_;
  int part_ = 0;
  std::vector<std::string> names_;
};

int IgesPass::write_copious(const std::vector<P3>& pts, int sub, int use) {
  f_.begin(106);
  f_.add_int(2);
  f_.add_int(int(pts.size()));
  for (const P3& p : pts)
    for (float c : p) f_.add_real(c);
  const int de = f_.finish(106, sub, use, part_, 12);
  if (de) note(106);
  return de;
}

int IgesPass::write_spline(const IgesSpline& s, int sub, int use) {
  f_.begin(126);
  f_.add_int(s.K);
  f_.add_int(3);
  f_.add_int(0);
  f_.add_int(s.closed);
  f_.add_int(1);
  f_.add_int(0);
  for (float k : s.knots) f_.add_real(k);
  for (int k = 0; k <= s.K; ++k) f_.add_real(1.0);
  for (const P3& p : s.ctrl)
    for (float c : p) f_.add_real(c);
  f_.add_real(s.v0);
  f_.add_real(s.v1);
  f_.add_real(0.0);
  f_.add_real(0.0);
  f_.add_real(1.0);
  const int de = f_.finish(126, sub, use, part_, 0);
  if (de) note(126);
  return de;
}

int IgesPass::write_points(const std::vector<P3>& pts, int sub, int use) {
  if (pts.size() == 1) {
    f_.begin(116);
    for (float c : pts[0]) f_.add_real(c);
    f_.add_int(0);
    const int de = f_.finish(116, sub, use, part_, 0);
    if (de) note(116);
    return de;
  }
  f_.begin(110);
  for (const P3& p : pts)
    for (float c : p) f_.add_real(c);
  const int de = f_.finish(110, sub, use, part_, 0);
  if (de) note(110);
  return de;
}

void IgesPass::free_curve(std::vector<P3>& pts) {
  if (pts.empty()) return;
  if (pts.size() <= 2) {
    write_points(pts, 0, 0);
  } else if (choice_ == IGES_SPLINE) {
    std::vector<P3> fit = pts;
    std::vector<int> ends;
    IgesSpline s;
    if (PREPPOLYLINE(fit, ends) && FITCOMPSPLINE(fit, ends, s)) {
      write_spline(s, 0, 0);
    } else {
      write_copious(pts, 0, 0);
    }
  } else {
    write_copious(pts, 0, 0);
  }
  pts.clear();
}

// The points of one loop record (its LINE line at i): i moves past them.
std::vector<P3> IgesPass::loop_points(const std::vector<std::string>& lines, std::size_t& i) {
  std::vector<P3> pts;
  bool told = false;
  for (++i; i < lines.size() && record_kind(lines[i]) == 0; ++i) {
    P3 p;
    if (!read_point(lines[i], p)) continue;
    if (pts.size() >= std::size_t(IGES_MAX_PTS)) {
      if (!told) {
        print_msg(103201, "");
        print_msg(103202, "");
        told = true;
      }
      continue;
    }
    pts.push_back(p);
  }
  return pts;
}

int IgesPass::boundary_curve(std::vector<P3> pts, const std::vector<int>& ends,
                             const std::vector<P3>& as_read, int use) {
  IgesSpline s;
  if (!pts.empty() && FITCOMPSPLINE(pts, ends, s)) return write_spline(s, 1, use);
  return write_copious(as_read, 1, use);
}

// A SURF record (line i): the surface, and with its loops the trimmed
// surface. false when a value cannot be read or written.
bool IgesPass::surface(const std::vector<std::string>& lines, std::size_t& i) {
  ++i;
  if (i >= lines.size()) return false;
  int kind = 0, trimmed = 0, r = 0, unused = 0;
  if (std::sscanf(lines[i].c_str(), "%5d%5d%5d%6d", &kind, &trimmed, &r, &unused) < 3)
    return false;
  ++i;
  // The values of a NURBS surface, read as a stream of reals.
  std::vector<double> reals;
  std::size_t at = i;
  auto take = [&](std::size_t n, int per_line) {
    std::vector<double> v;
    while (v.size() < n && at < lines.size() && record_kind(lines[at]) == 0) {
      for (int k = 0; k < per_line && v.size() < n; ++k) {
        double x;
        if (!field_number(lines[at], std::size_t(20 * k), x)) break;
        v.push_back(x);
      }
      ++at;
    }
    return v;
  };
  if (kind != 1) {
    // No surface entity for it: the record and its loops are passed over.
    while (at < lines.size() && record_kind(lines[at]) != 1 && record_kind(lines[at]) != 3) ++at;
    i = at;
    return true;
  }
  int h[5] = {};
  if (at >= lines.size() ||
      std::sscanf(lines[at].c_str(), "%5d%5d%5d%5d%5d", &h[0], &h[1], &h[2], &h[3], &h[4]) != 5)
    return false;
  ++at;
  const int nu = h[0] + 1, nv = h[1] + 1, du = h[2], dv = h[3], form = h[4];
  if (nu < 1 || nv < 1 || du < 0 || dv < 0 || long(nu) * nv > 1000000) return false;
  const std::vector<double> ku = take(std::size_t(nu + du + 1), 3);
  const std::vector<double> kv = take(std::size_t(nv + dv + 1), 3);
  std::vector<double> w(std::size_t(nu * nv), 1.0);
  if (form > 10) w = take(std::size_t(nu * nv), 3);
  const std::vector<double> cp = take(std::size_t(3 * nu * nv), 3);
  const std::vector<double> ru = take(2, 2), rv = take(2, 2);
  if (ku.size() != std::size_t(nu + du + 1) || kv.size() != std::size_t(nv + dv + 1) ||
      w.size() != std::size_t(nu * nv) || cp.size() != std::size_t(3 * nu * nv) ||
      ru.size() != 2 || rv.size() != 2)
    return false;
  i = at;
  // The loop records that follow.
  std::vector<std::vector<P3>> loops;
  long loop_points_total = 0;
  for (int k = 0; k < r && i < lines.size() && record_kind(lines[i]) == 2; ++k) {
    loops.push_back(loop_points(lines, i));
    loop_points_total += long(loops.back().size());
  }
  // Beyond the pool of the trimmed surface its trimming is refused.
  const bool trim = trimmed >= 1 && int(loops.size()) >= 2 && int(loops.size()) <= 2 * kMaxPoolLoops &&
                    loop_points_total <= kMaxPoolPoints;
  f_.begin(128);
  for (int v : {h[0], h[1], du, dv}) f_.add_int(v);
  const bool cu = form == 2 || form == 4 || form == 12 || form == 14;
  const bool cv = form == 3 || form == 4 || form == 13 || form == 14;
  f_.add_int(cu);
  f_.add_int(cv);
  f_.add_int(form <= 10 ? 1 : 0);
  f_.add_int(0);
  f_.add_int(0);
  for (double x : ku) f_.add_real(x);
  for (double x : kv) f_.add_real(x);
  for (double x : w) f_.add_real(x);
  for (double x : cp) f_.add_real(x);
  f_.add_real(ru[0]);
  f_.add_real(ru[1]);
  f_.add_real(rv[0]);
  f_.add_real(rv[1]);
  const int surf = f_.finish(128, trim ? 1 : 0, 0, part_, 0);
  if (!surf) return false;
  note(128);
  if (!trim) {
    for (std::size_t k = 1; k < loops.size(); ++k) free_curve(loops[k]);
    return true;
  }
  const int nr = int(loops.size());
  const int t = (nr + 1) / 2;
  const int n1 = nr % 2 == 0 ? 1 : 0;
  int outer = 0;
  std::vector<int> inner;
  for (int k = t; k < nr; ++k) {
    const int model_loop = n1 ? k - t : k - t + 1;
    std::vector<P3> xyz = loops[std::size_t(model_loop)], uv = loops[std::size_t(k)];
    const std::vector<P3> xyz_read = xyz, uv_read = uv;
    int de_uv = 0, de_xyz = 0;
    if (choice_ == IGES_SPLINE && uv.size() > 1) {
      std::vector<int> xe, ue;
      MATCHLOOPPAIR(xyz, xe, uv, ue);
      de_uv = boundary_curve(uv, ue, uv_read, 5);
      de_xyz = boundary_curve(xyz, xe, xyz_read, 0);
    } else {
      de_uv = write_copious(uv_read, 1, 5);
      de_xyz = write_copious(xyz_read, 1, 0);
    }
    f_.begin(142);
    f_.add_int(0);
    f_.add_int(surf);
    f_.add_int(de_uv);
    f_.add_int(de_xyz);
    f_.add_int(1);
    const int cos = f_.finish(142, 1, 0, part_, 0);
    if (!cos) continue;
    note(142);
    if (n1 && k == t) {
      outer = cos;
    } else {
      inner.push_back(cos);
    }
  }
  f_.begin(144);
  f_.add_int(surf);
  f_.add_int(n1);
  f_.add_int(int(inner.size()));
  f_.add_int(outer);
  for (int p : inner) f_.add_int(p);
  if (f_.finish(144, 0, 0, part_, 0)) note(144);
  return true;
}

int IgesPass::run(const std::vector<std::string>& lines) {
  std::size_t i = 0;
  if (!lines.empty() && lines[0].compare(0, 9, "KRYD DATA") == 0) i = 1;
  std::vector<P3> pending;
  bool told = false;
  while (i < lines.size()) {
    const std::string& line = lines[i];
    P3 p;
    if (read_point(line, p)) {
      if (pending.size() >= std::size_t(IGES_MAX_PTS)) {
        if (!told) {
          print_msg(103201, "");
          print_msg(103202, "");
          told = true;
        }
      } else {
        pending.push_back(p);
      }
      ++i;
      continue;
    }
    const int kind = record_kind(line);
    if (kind == 0) {
      ++i;
      continue;
    }
    free_curve(pending);
    told = false;
    if (kind == 1) {
      std::string name = line.size() > 5 ? line.substr(5, 8) : "";
      const auto it = std::find(names_.begin(), names_.end(), name);
      part_ = int(it - names_.begin()) + 1;
      if (it == names_.end()) names_.push_back(name);
      ++i;
    } else if (kind == 2) {
      ++i;
    } else if (!surface(lines, i)) {
      print_msg(103203, "");
      return -1;
    }
  }
  free_curve(pending);
  return 0;
}

}  // namespace

int WRIGES(const char* output, int choice, const char* extract) {
  std::vector<std::string> lines;
  {
    std::ifstream in(extract);
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
  }
  std::remove(extract);
  int date[3], now[3];
  get_today(date);
  get_time_of_day(now);
  IgesFile f;
  if (!f.open(output, iges_global_text(base_name(output), unit_is_metres(), date, now))) {
    print_msg(103206, "");
    f.close();
    std::remove(output);
    return -1;
  }
  IgesPass pass(f, choice);
  const int status = pass.run(lines);
  const bool written = f.close();
  static const int messages[][2] = {{106, 103207}, {110, 103213}, {116, 103212}, {128, 103211},
                                    {142, 103210}, {144, 103209}, {126, 103208}};
  int total = 0;
  for (const auto& m : messages) {
    const int n = pass.counts[m[0]];
    total += n;
    if (n > 0) {
      char text[16];
      std::snprintf(text, sizeof text, "%8d", n);
      print_msg(m[1], text);
    }
  }
  if (status != 0 || !written) {
    std::remove(output);
    return -1;
  }
  if (total == 0) {
    ring_bell();
    print_msg(103205, "");
    std::remove(output);
    return 0;
  }
  print_msg(103204, "");
  return 1;
}
