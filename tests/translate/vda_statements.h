// VDA-FS statements read straight from the file text, and the curves and
// surface patches they define evaluated from their power series: the
// independent reading that the translator tests compare with.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "kvtest.h"

namespace trtest {

// The statement of entity `name` (columns 1 to 72 of its records joined,
// from its "/" on) split at its commas.
inline std::vector<std::string> vda_statement(const std::string& path, const std::string& name) {
  std::istringstream in(kvtest::read_file(path));
  std::string line, text;
  bool inside = false;
  while (std::getline(in, line)) {
    line = line.substr(0, std::min<std::size_t>(72, line.size()));
    const auto eq = line.find('=');
    if (eq != std::string::npos) {
      std::string n = line.substr(0, eq);
      n.erase(0, n.find_first_not_of(' '));
      n.erase(n.find_last_not_of(' ') + 1);
      if (inside) break;
      if (n == name) {
        inside = true;
        line = line.substr(line.find('/') + 1);
      }
    }
    if (inside) text += line;
  }
  std::vector<std::string> out;
  std::stringstream ss(text);
  std::string tok;
  while (std::getline(ss, tok, ',')) out.push_back(tok);
  return out;
}

inline double vda_num(const std::vector<std::string>& t, std::size_t& i) {
  return std::strtod(t[i++].c_str(), nullptr);
}

// One polynomial piece: k x l coefficients per coordinate (a curve has
// l = 1), over the unit square of its local parameters.
struct VdaPatch {
  int k = 0, l = 1;
  std::vector<double> co;
  std::array<double, 3> at(double s, double t = 0) const {
    std::array<double, 3> p{};
    for (int d = 0; d < 3; ++d)
      for (int jj = 0; jj < l; ++jj)
        for (int ii = 0; ii < k; ++ii)
          p[std::size_t(d)] += co[std::size_t(d * k * l + jj * k + ii)] * std::pow(s, ii) * std::pow(t, jj);
    return p;
  }
};

// A SURF: its parameter breaks and its patches (s fastest).
struct VdaSurf {
  int nps = 0, nt = 0;
  std::vector<double> s, t;
  std::vector<VdaPatch> patches;
};
inline VdaSurf vda_surf(const std::string& path, const std::string& name) {
  const auto tok = vda_statement(path, name);
  std::size_t i = 0;
  VdaSurf f;
  f.nps = int(vda_num(tok, i));
  f.nt = int(vda_num(tok, i));
  f.s.resize(std::size_t(f.nps) + 1);
  f.t.resize(std::size_t(f.nt) + 1);
  for (double& v : f.s) v = vda_num(tok, i);
  for (double& v : f.t) v = vda_num(tok, i);
  for (int n = 0; n < f.nps * f.nt; ++n) {
    VdaPatch pa;
    pa.k = int(vda_num(tok, i));
    pa.l = int(vda_num(tok, i));
    pa.co.resize(3 * std::size_t(pa.k * pa.l));
    for (double& v : pa.co) v = vda_num(tok, i);
    f.patches.push_back(pa);
  }
  return f;
}

// A CURVE sampled at `per` + 1 points of each segment (joins once).
inline std::vector<std::array<double, 3>> vda_curve_points(const std::string& path, const std::string& name,
                                                           int per) {
  const auto tok = vda_statement(path, name);
  std::size_t i = 0;
  const int n = int(vda_num(tok, i));
  i += std::size_t(n) + 1;  // the breaks
  std::vector<std::array<double, 3>> pts;
  for (int seg = 0; seg < n; ++seg) {
    VdaPatch pa;
    pa.k = int(vda_num(tok, i));
    pa.co.resize(3 * std::size_t(pa.k));
    for (double& v : pa.co) v = vda_num(tok, i);
    for (int a = seg == 0 ? 0 : 1; a <= per; ++a) pts.push_back(pa.at(double(a) / per));
  }
  return pts;
}

// A CONS's curve in the surface's parameters, sampled at `per` + 1 points
// of each segment: (s, t, 0).
inline std::vector<std::array<double, 3>> vda_cons_points(const std::string& path, const std::string& name,
                                                          int per) {
  const auto tok = vda_statement(path, name);
  std::size_t i = 4;  // surface, curve, the parameter range
  const int n = int(vda_num(tok, i));
  i += std::size_t(n) + 1;
  std::vector<std::array<double, 3>> pts;
  for (int seg = 0; seg < n; ++seg) {
    const int k = int(vda_num(tok, i));
    std::vector<double> co(2 * std::size_t(k));
    for (double& v : co) v = vda_num(tok, i);
    for (int a = seg == 0 ? 0 : 1; a <= per; ++a) {
      const double w = double(a) / per;
      double u = 0, v = 0;
      for (int j = k - 1; j >= 0; --j) {
        u = u * w + co[std::size_t(j)];
        v = v * w + co[std::size_t(k + j)];
      }
      pts.push_back({u, v, 0});
    }
  }
  return pts;
}

// The point of the SURF at global parameters (s, t).
inline std::array<double, 3> vda_surf_point(const VdaSurf& f, double s, double t) {
  int c = 0, r = 0;
  while (c + 1 < f.nps && s > f.s[std::size_t(c) + 1]) ++c;
  while (r + 1 < f.nt && t > f.t[std::size_t(r) + 1]) ++r;
  const double sg = (s - f.s[std::size_t(c)]) / (f.s[std::size_t(c) + 1] - f.s[std::size_t(c)]);
  const double tg = (t - f.t[std::size_t(r)]) / (f.t[std::size_t(r) + 1] - f.t[std::size_t(r)]);
  return f.patches[std::size_t(r * f.nps + c)].at(sg, tg);
}

// The area of the SURF inside closed parameter polygons (even-odd): rows
// of the parameter domain, the inside stretches of each row integrated
// with Simpson's rule over the surface's area element.
inline double vda_trimmed_area(const VdaSurf& f, const std::vector<std::vector<std::array<double, 3>>>& loops,
                               int rows = 1500) {
  auto element = [&](double s, double t) {
    const double h = 1e-6;
    const auto a = vda_surf_point(f, s + h, t), b = vda_surf_point(f, s - h, t);
    const auto c = vda_surf_point(f, s, t + h), d = vda_surf_point(f, s, t - h);
    double du[3], dv[3];
    for (std::size_t k = 0; k < 3; ++k) {
      du[k] = (a[k] - b[k]) / (2 * h);
      dv[k] = (c[k] - d[k]) / (2 * h);
    }
    return std::hypot(du[1] * dv[2] - du[2] * dv[1], du[2] * dv[0] - du[0] * dv[2],
                      du[0] * dv[1] - du[1] * dv[0]);
  };
  double t0 = 1e30, t1 = -1e30;
  for (const auto& l : loops)
    for (const auto& p : l) {
      t0 = std::min(t0, p[1]);
      t1 = std::max(t1, p[1]);
    }
  const double dt = (t1 - t0) / rows;
  double area = 0;
  for (int r = 0; r < rows; ++r) {
    const double t = t0 + (r + 0.5) * dt;
    std::vector<double> cross;
    for (const auto& l : loops)
      for (std::size_t k = 0; k < l.size(); ++k) {
        const auto& a = l[k];
        const auto& b = l[(k + 1) % l.size()];
        if ((a[1] <= t) != (b[1] <= t)) cross.push_back(a[0] + (t - a[1]) / (b[1] - a[1]) * (b[0] - a[0]));
      }
    std::sort(cross.begin(), cross.end());
    for (std::size_t k = 0; k + 1 < cross.size(); k += 2) {
      const int n = 16;
      const double h = (cross[k + 1] - cross[k]) / n;
      double sum = element(cross[k], t) + element(cross[k + 1], t);
      for (int j = 1; j < n; ++j) sum += (j % 2 ? 4 : 2) * element(cross[k] + j * h, t);
      area += sum * h / 3 * dt;
    }
  }
  return area;
}

}  // namespace trtest
