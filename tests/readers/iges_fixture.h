// IGES files laid out by hand: directory and parameter sections written
// column by column from a list of entities.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace iges_fixture {

struct Entity {
  int type;
  std::string params;  // "110,0.,0.,0.,1.,0.,0.;"; lines as given when it holds "\n"
  int form = 0;
  int matrix = 0;                     // DE number of a 124, 0 for none
  std::string status = "00000000";    // blank, subordinate, use, hierarchy
  int colour = 0;
  int level = 0;
};

// DE number of entity I (0-based) when the directory starts at FIRST.
inline int de(int i, int first = 1) { return first + 2 * i; }

inline std::string global(int unit_flag, const std::string& unit_name) {
  const std::string name = std::to_string(unit_name.size()) + "H" + unit_name;
  return "1H,,1H;,4Htest,8Htest.igs,4Htest,4Htest,32,38,6,308,15,4Htest,1.," + std::to_string(unit_flag) + "," +
         name + ",1,0.01,15H20260101.000000,1.E-06,100.,4Htest,4Htest,11,0,15H20260101.000000;";
}

// The file's text. FIRST_DE numbers the directory lines from there.
inline std::string text(const std::vector<Entity>& ents, int unit_flag = 2, const std::string& unit_name = "MM",
                        int first_de = 1) {
  std::string out;
  auto line = [&](const std::string& data, char section, int seq) {
    char b[96];
    std::snprintf(b, sizeof b, "%-72.72s%c%7d\n", data.c_str(), section, seq);
    out += b;
  };
  line("hand-made IGES fixture", 'S', 1);
  const std::string g = global(unit_flag, unit_name);
  int gs = 0;
  for (std::size_t p = 0; p < g.size(); p += 72) line(g.substr(p, 72), 'G', ++gs);
  // Parameter lines first, to know the pointers.
  std::vector<std::vector<std::string>> plines;
  for (const Entity& e : ents) {
    std::vector<std::string> ls;
    std::string cur;
    std::size_t i = 0;
    if (e.params.find('\n') != std::string::npos) {  // the lines as given
      for (std::size_t a = 0, b; a < e.params.size(); a = b + 1) {
        b = e.params.find('\n', a);
        if (b == std::string::npos) b = e.params.size();
        ls.push_back(e.params.substr(a, b - a));
      }
      i = e.params.size();
    }
    while (i < e.params.size()) {
      // Take a field with its delimiter; Hollerith text whole.
      std::size_t j = i;
      while (j < e.params.size() && e.params[j] != ',' && e.params[j] != ';') {
        if (e.params[j] == 'H' && j > i) {
          const int n = std::atoi(e.params.substr(i, j - i).c_str());
          j += std::size_t(n);
        }
        ++j;
      }
      const std::string field = e.params.substr(i, j - i + 1);
      i = j + 1;
      if (cur.size() + field.size() > 64) ls.push_back(cur), cur.clear();
      cur += field;
    }
    if (!cur.empty()) ls.push_back(cur);
    plines.push_back(ls);
  }
  int seq = 1;
  std::vector<int> pptr;
  for (const auto& ls : plines) pptr.push_back(seq), seq += int(ls.size());
  for (std::size_t k = 0; k < ents.size(); ++k) {
    const Entity& e = ents[k];
    const int d = first_de + 2 * int(k);
    char b[96];
    std::snprintf(b, sizeof b, "%8d%8d%8d%8d%8d%8d%8d%8d%8s", e.type, pptr[k], 0, 0, e.level, 0, e.matrix, 0,
                  e.status.c_str());
    line(b, 'D', d);
    std::snprintf(b, sizeof b, "%8d%8d%8d%8d%8d%8s%8s%8s%8d", e.type, 0, e.colour, int(plines[k].size()), e.form, "",
                  "", "", 0);
    line(b, 'D', d + 1);
  }
  seq = 1;
  for (std::size_t k = 0; k < ents.size(); ++k)
    for (const std::string& l : plines[k]) {
      char b[96];
      std::snprintf(b, sizeof b, "%-64s %7d", l.c_str(), first_de + 2 * int(k));
      line(b, 'P', seq++);
    }
  char t[64];
  std::snprintf(t, sizeof t, "S%7dG%7dD%7dP%7d", 1, gs, 2 * int(ents.size()), seq - 1);
  line(t, 'T', 1);
  return out;
}

// A solid of one square face 10 x 10 on a bilinear B-spline plane. DE
// numbers: 1 solid, 3 shell, 5 face, 7 surface, 9 loop, 11 edge list, 13
// vertex list, 15 to 21 the edges' lines.
inline std::vector<Entity> square_solid() {
  return {{186, "186,3,1,0;"},
          {514, "514,1,5,1;", 1, 0, "00010000"},
          {510, "510,7,1,1,9;", 1, 0, "00010000"},
          {128, "128,1,1,1,1,0,0,1,0,0,0.,0.,1.,1.,0.,0.,1.,1.,1.,1.,1.,1.,0.,0.,0.,10.,0.,0.,0.,10.,0.,10.,10.,0.,0.,1.,0.,1.;",
           0, 0, "00010000"},
          {508, "508,4,0,11,1,1,0,0,11,2,1,0,0,11,3,1,0,0,11,4,1,0;", 1, 0, "00010000"},
          {504, "504,4,15,13,1,13,2,17,13,2,13,3,19,13,3,13,4,21,13,4,13,1;", 1, 0, "00010000"},
          {502, "502,4,0.,0.,0.,10.,0.,0.,10.,10.,0.,0.,10.,0.;", 1, 0, "00010000"},
          {110, "110,0.,0.,0.,10.,0.,0.;", 0, 0, "00010000"},
          {110, "110,10.,0.,0.,10.,10.,0.;", 0, 0, "00010000"},
          {110, "110,10.,10.,0.,0.,10.,0.;", 0, 0, "00010000"},
          {110, "110,0.,10.,0.,0.,0.,0.;", 0, 0, "00010000"}};
}

// A square 1..9 on the bilinear plane 10 x 10 (parameters 0..1) with a
// hole whose parameter loop is a bow tie crossing itself at (0.5, 0.5),
// both given as parameter curves with their model copies. DE numbers: 1
// surface, 3 to 7 the outer boundary, 9 to 13 the hole, 15 trimmed surface.
inline std::vector<Entity> bow_tie_hole_in_square() {
  const std::string dep = "00010000";
  return {{128,
           "128,1,1,1,1,0,0,1,0,0,0.,0.,1.,1.,0.,0.,1.,1.,1.,1.,1.,1.,0.,0.,0.,10.,0.,0.,0.,10.,0.,10.,10.,0.,0.,1.,0.,1.;",
           0, 0, dep},
          {106, "106,1,5,0.,0.1,0.1,0.9,0.1,0.9,0.9,0.1,0.9,0.1,0.1;", 1, 0, dep},
          {106, "106,2,5,1.,1.,0.,9.,1.,0.,9.,9.,0.,1.,9.,0.,1.,1.,0.;", 2, 0, dep},
          {142, "142,0,1,3,5,1;", 0, 0, dep},
          {106, "106,1,5,0.,0.3,0.3,0.7,0.7,0.7,0.3,0.3,0.7,0.3,0.3;", 1, 0, dep},
          {106, "106,2,5,3.,3.,0.,7.,7.,0.,7.,3.,0.,3.,7.,0.,3.,3.,0.;", 2, 0, dep},
          {142, "142,0,1,9,11,1;", 0, 0, dep},
          {144, "144,1,1,1,7,13;"}};
}

// A full turn of a cylinder of radius 10 about the z axis (a surface of
// revolution starting at angle 0) trimmed by one outer loop of model points
// that crosses its seam: angles -0.6 to 0.6 at heights 10 to 30, area 240.
// DE numbers: 1 axis, 3 generatrix, 5 surface, 7 loop, 9 boundary, 11
// trimmed surface.
// With CIRCLE the loop is instead the circle round the cylinder at height
// 10, which bounds no face of it.
inline std::vector<Entity> seam_patch_on_cylinder(bool circle = false) {
  std::string pts;
  int n = 0;
  auto add = [&](double a, double z) {
    char b[96];
    std::snprintf(b, sizeof b, ",%.9f,%.9f,%.3f", 10 * std::cos(a), 10 * std::sin(a), z);
    pts += b, ++n;
  };
  if (circle) {
    for (int k = 0; k <= 40; ++k) add(k * 2 * std::acos(-1.0) / 40, 10);
  } else {
    for (int k = 0; k <= 24; ++k) add(-0.6 + 1.2 * k / 24, 10);
    for (int k = 1; k <= 4; ++k) add(0.6, 10 + 5 * k);
    for (int k = 1; k <= 24; ++k) add(0.6 - 1.2 * k / 24, 30);
    for (int k = 1; k <= 4; ++k) add(-0.6, 30 - 5 * k);
  }
  const std::string dep = "00010000";
  return {{110, "110,0.,0.,0.,0.,0.,1.;", 0, 0, dep},
          {110, "110,10.,0.,0.,10.,0.,40.;", 0, 0, dep},
          {120, "120,1,3,0.,6.283185307179586;", 0, 0, dep},
          {106, "106,2," + std::to_string(n) + pts + ";", 12, 0, dep},
          {142, "142,0,5,0,7,2;", 0, 0, dep},
          {144, "144,5,1,0,9;"}};
}

// A hemisphere of radius 10 turned a full turn about the x axis (pole at
// (10, 0, 0)), trimmed by one loop of model points round the pole: the
// circle 0.5 rad from it. DE numbers as in seam_patch_on_cylinder.
inline std::vector<Entity> cap_round_a_pole() {
  std::string pts;
  const int n = 49;
  for (int k = 0; k < n; ++k) {
    const double t = k * 2 * std::acos(-1.0) / (n - 1);
    char b[96];
    std::snprintf(b, sizeof b, ",%.9f,%.9f,%.9f", 10 * std::cos(0.5), 10 * std::sin(0.5) * std::cos(t),
                  10 * std::sin(0.5) * std::sin(t));
    pts += b;
  }
  const std::string dep = "00010000";
  return {{110, "110,0.,0.,0.,1.,0.,0.;", 0, 0, dep},
          {100, "100,0.,0.,0.,10.,0.,0.,10.;", 0, 0, dep},
          {120, "120,1,3,0.,6.283185307179586;", 0, 0, dep},
          {106, "106,2," + std::to_string(n) + pts + ";", 12, 0, dep},
          {142, "142,0,5,0,7,2;", 0, 0, dep},
          {144, "144,5,1,0,9;"}};
}

// A full turn about the z axis of the circle of radius 5 about (20, 0, 0)
// in the xz plane (a torus, its generatrix starting and ending on the outer
// equator), trimmed by one loop of model points across the seam of the
// turn with one side on the equator: turn angles -0.6 to 0.6, tube angles
// -1 to 0 (the end of the tube's parameters), its sides four curves of a
// composite. DE numbers: 1 axis, 3 matrix, 5 generatrix, 7 surface, 9 to
// 15 the sides, 17 the composite, 19 boundary, 21 trimmed surface.
inline std::vector<Entity> torus_patch_on_equator() {
  std::string pts[4];
  int n[4] = {0, 0, 0, 0};
  auto add = [&](int side, double t, double f) {
    char b[96];
    const double r = 20 + 5 * std::cos(f);
    std::snprintf(b, sizeof b, ",%.9f,%.9f,%.9f", r * std::cos(t), r * std::sin(t), 5 * std::sin(f));
    pts[side] += b, ++n[side];
  };
  for (int k = 0; k <= 24; ++k) add(0, -0.6 + 1.2 * k / 24, 0);
  for (int k = 0; k <= 8; ++k) add(1, 0.6, -k / 8.0);
  for (int k = 0; k <= 24; ++k) add(2, 0.6 - 1.2 * k / 24, -1);
  for (int k = 0; k <= 8; ++k) add(3, -0.6, k / 8.0 - 1);
  const std::string dep = "00010000";
  std::vector<Entity> e = {{110, "110,0.,0.,0.,0.,0.,1.;", 0, 0, dep},
                           {124, "124,1.,0.,0.,0.,0.,0.,-1.,0.,0.,1.,0.,0.;", 0, 0, dep},
                           {100, "100,0.,20.,0.,25.,0.,25.,0.;", 0, 3, dep},
                           {120, "120,1,5,0.,6.283185307179586;", 0, 0, dep}};
  for (int k = 0; k < 4; ++k) e.push_back({106, "106,2," + std::to_string(n[k]) + pts[k] + ";", 12, 0, dep});
  e.push_back({102, "102,4,9,11,13,15;", 0, 0, dep});
  e.push_back({142, "142,0,7,0,17,2;", 0, 0, dep});
  e.push_back({144, "144,7,1,0,19;"});
  return e;
}

}  // namespace iges_fixture
