// The measures the surface mesher benchmarks share: one tally per mesher
// (time, elements, minimum-angle and aspect-ratio histograms and the quad
// skew measured alike on every element), one of our meshers, BRepMesh_IncrementalMesh and Gmsh
// (on the command line) on one face, and the grid tessellation in the
// free-form mesher's argument list.
#pragma once

#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <Poly_Triangulation.hxx>
#include <TopoDS_Face.hxx>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "mesh/tessellate/tess_drivers.h"
#include "tests/mesh/mesher_fixture.h"

namespace bench {

using Clock = std::chrono::steady_clock;
inline double since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// The runs whose file index is named on the command line, or all of them.
template <class Run>
std::vector<Run> runs_named(const std::vector<Run>& runs, int argc, char** argv) {
  if (argc <= 1) return runs;
  std::vector<Run> pick;
  for (int i = 1; i < argc; ++i)
    for (const Run& r : runs)
      if (r.file == std::atoi(argv[i])) pick.push_back(r);
  return pick;
}

inline std::string data_dir() {
  const char* env = std::getenv("KV_SHARED_DATA_DIR");
  return env && *env ? env : KV_SHARED_DATA_DIR;
}

using P3 = std::array<double, 3>;

// Quality of one element measured alike for every mesher.
struct Tally {
  explicit Tally(std::string n) : name(std::move(n)) {}
  std::string name;
  double seconds = 0;
  long elements = 0, tris = 0, quads = 0;
  int faces = 0, given_up = 0;
  long angle_bins[6] = {0};   // minimum corner angle: <10, <20, <30, <45, <60, >=60 degrees
  long aspect_bins[5] = {0};  // longest / shortest edge: <1.5, <2, <3, <5, >=5
  std::vector<std::pair<double, double>> per_face;  // (elements, seconds)
  std::vector<float> min_angles;                    // per element
  // Quad skew: |cos| of the angle between the lines joining the midpoints
  // of opposite edges (0 for a rectangle), its sum and largest value.
  double skew_sum = 0, skew_max = 0;
  bool keep = false;                                // keep the elements' corners in kept
  std::vector<std::vector<P3>> kept;
  void add(const std::vector<P3>& p) {
    if (keep) kept.push_back(p);
    const size_t n = p.size();
    double lo = 1e300, hi = 0, amin = 180;
    for (size_t k = 0; k < n; ++k) {
      const P3& a = p[k];
      const P3& b = p[(k + 1) % n];
      const P3& c = p[(k + n - 1) % n];
      const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
      const double lu = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
      const double lv = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
      lo = std::min(lo, lu), hi = std::max(hi, lu);
      if (lu > 0 && lv > 0)
        amin = std::min(amin, std::acos(std::clamp((u[0] * v[0] + u[1] * v[1] + u[2] * v[2]) / (lu * lv), -1.0, 1.0)) *
                                  180 / M_PI);
    }
    ++elements;
    min_angles.push_back(float(amin));
    if (n == 4) {
      double a[3], b[3];
      for (int c = 0; c < 3; ++c)
        a[c] = 0.5 * (p[2][c] + p[3][c] - p[0][c] - p[1][c]), b[c] = 0.5 * (p[3][c] + p[0][c] - p[1][c] - p[2][c]);
      const double la = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
      const double lb = std::sqrt(b[0] * b[0] + b[1] * b[1] + b[2] * b[2]);
      const double skew = la > 0 && lb > 0 ? std::fabs(a[0] * b[0] + a[1] * b[1] + a[2] * b[2]) / (la * lb) : 1;
      skew_sum += skew, skew_max = std::max(skew_max, skew);
    }
    (n == 4 ? quads : tris)++;
    const double ab[5] = {10, 20, 30, 45, 60};
    int i = 0;
    while (i < 5 && amin >= ab[i]) ++i;
    ++angle_bins[i];
    const double r = lo > 0 ? hi / lo : 1e9, rb[4] = {1.5, 2, 3, 5};
    int j = 0;
    while (j < 4 && r >= rb[j]) ++j;
    ++aspect_bins[j];
  }
  float smallest_angle() const {
    return min_angles.empty() ? 0.0f : *std::min_element(min_angles.begin(), min_angles.end());
  }
  float fifth_percentile_angle() const {
    if (min_angles.empty()) return 0;
    std::vector<float> a = min_angles;
    const size_t p5 = a.size() / 20;
    std::nth_element(a.begin(), a.begin() + long(p5), a.end());
    return a[p5];
  }
  double slope() const {
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    int n = 0;
    for (auto [e, t] : per_face)
      if (e > 20 && t > 1e-5) {
        const double x = std::log(e), y = std::log(t);
        sx += x, sy += y, sxx += x * x, sxy += x * y, ++n;
      }
    return n > 2 ? (n * sxy - sx * sy) / (n * sxx - sx * sx) : 0;
  }
  void print() const {
    auto pct = [&](long x) { return elements ? 100.0 * double(x) / double(elements) : 0.0; };
    std::printf("  %-22s %8.3f s %8ld elem (%ld tri, %ld quad) given up %d/%d  slope %.2f\n", name.c_str(), seconds,
                elements, tris, quads, given_up, faces, slope());
    std::printf("  %-22s min angle %% <10 %.1f <20 %.1f <30 %.1f <45 %.1f <60 %.1f >=60 %.1f | aspect %% <1.5 %.1f <2 %.1f "
                "<3 %.1f <5 %.1f >=5 %.1f\n",
                "", pct(angle_bins[0]), pct(angle_bins[1]), pct(angle_bins[2]), pct(angle_bins[3]), pct(angle_bins[4]),
                pct(angle_bins[5]), pct(aspect_bins[0]), pct(aspect_bins[1]), pct(aspect_bins[2]), pct(aspect_bins[3]),
                pct(aspect_bins[4]));
    if (min_angles.empty()) return;
    std::printf("  %-22s %.3f s per 1000 elements, %.1f%% quads, smallest angle %.1f, 5th percentile %.1f, quad skew "
                "mean %.3f max %.3f\n",
                "", 1000 * seconds / double(elements), pct(quads), double(smallest_angle()),
                double(fifth_percentile_angle()), quads ? skew_sum / double(quads) : 0.0, skew_max);
  }
};

inline void brepmesh(Tally& t, const TopoDS_Face& face, float chord, double angle = 0.5) {
  TopoDS_Face f = face;
  BRepTools::Clean(f);
  const auto start = Clock::now();
  BRepMesh_IncrementalMesh mesher(f, chord, false, angle, false);
  const double s = since(start);
  t.seconds += s;
  ++t.faces;
  TopLoc_Location loc;
  Handle(Poly_Triangulation) tri = BRep_Tool::Triangulation(f, loc);
  if (tri.IsNull()) {
    ++t.given_up;
    return;
  }
  for (int i = 1; i <= tri->NbTriangles(); ++i) {
    int a = 0, b = 0, c = 0;
    tri->Triangle(i).Get(a, b, c);
    std::vector<P3> p;
    for (int n : {a, b, c}) {
      const gp_Pnt q = tri->Node(n).Transformed(loc);
      p.push_back({q.X(), q.Y(), q.Z()});
    }
    t.add(p);
  }
  t.per_face.push_back({double(tri->NbTriangles()), s});
}

// Gmsh on the face written as a BREP file; the process's wall time.
// triangles: Frontal-Delaunay triangles at the one size, else
// Frontal-Delaunay triangles recombined into quads (Mesh.Algorithm 6,
// Mesh.RecombineAll 1) with sizes from size / 10 (or min_size when given)
// to size. meshing, when given, gains the wall time Gmsh reports for
// meshing the curves and the surface (read from its log).
inline void gmsh(Tally& t, const TopoDS_Face& face, float size, const std::string& dir, bool triangles = false,
                 double* meshing = nullptr, float min_size = -1) {
  const std::string brep = dir + "/face.brep", msh = dir + "/face.msh", log = dir + "/gmsh.log";
  const std::string out = meshing ? "-v 4 > '" + log + "'" : "-v 0 > /dev/null";
  BRepTools::Write(face, brep.c_str());
  char cmd[1024];
  if (triangles)
    std::snprintf(cmd, sizeof cmd,
                  "gmsh '%s' -2 -clmax %g -clmin %g -setnumber Mesh.Algorithm 6 -format msh2 -o '%s' %s 2>&1",
                  brep.c_str(), double(size), double(size), msh.c_str(), out.c_str());
  else
    std::snprintf(cmd, sizeof cmd,
                  "gmsh '%s' -2 -clmax %g -clmin %g -setnumber Mesh.Algorithm 6 -setnumber Mesh.RecombineAll 1 "
                  "-format msh2 -o '%s' %s 2>&1",
                  brep.c_str(), double(size), min_size > 0 ? double(min_size) : double(size) / 10, msh.c_str(),
                  out.c_str());
  std::remove(msh.c_str());
  const auto start = Clock::now();
  const int rc = std::system(cmd);
  const double s = since(start);
  t.seconds += s;
  ++t.faces;
  if (meshing) {
    std::ifstream lg(log);
    std::string line;
    while (std::getline(lg, line)) {
      const size_t at = line.find("Done meshing");
      const size_t wall = line.find("(Wall ");
      if (at != std::string::npos && wall != std::string::npos) *meshing += std::atof(line.c_str() + wall + 6);
    }
  }
  std::ifstream in(msh);
  if (rc != 0 || !in) {
    ++t.given_up;
    return;
  }
  std::string line;
  std::map<long, P3> nodes;
  long count = 0;
  while (std::getline(in, line)) {
    if (line == "$Nodes") {
      long n = 0;
      in >> n;
      for (long i = 0; i < n; ++i) {
        long id = 0;
        P3 p{};
        in >> id >> p[0] >> p[1] >> p[2];
        nodes[id] = p;
      }
    } else if (line == "$Elements") {
      long n = 0;
      in >> n;
      std::getline(in, line);
      for (long i = 0; i < n; ++i) {
        std::getline(in, line);
        std::istringstream ls(line);
        long id = 0, type = 0, ntags = 0;
        ls >> id >> type >> ntags;
        for (long k = 0; k < ntags; ++k) ls >> id;
        const int nn = type == 2 ? 3 : type == 3 ? 4 : 0;
        if (!nn) continue;
        std::vector<P3> p;
        for (int k = 0; k < nn; ++k) {
          long v = 0;
          ls >> v;
          p.push_back(nodes[v]);
        }
        t.add(p);
        ++count;
      }
    }
  }
  if (count == 0) ++t.given_up;
  t.per_face.push_back({double(count), s});
}


// The grid tessellation in the free-form mesher's argument list, on a copy
// of the loops with room for a pole's doubled points. fail: 0 meshed,
// 1 failed part-way, 2 crossing chains in a cut cell, 3 surface data or
// grid unusable.
inline void tessellate_copy(const int& s, const int& part, const int* nodes, const int& nloop, const int* ends,
                            float* bu, float* bv, const float*, const int*, const float& c, const float&,
                            const float& maxsize, const float& minsize, int&, int&, int& fail) {
  const size_t n = size_t(ends[nloop - 1]), room = std::max<size_t>(n, 2000);
  std::vector<int> nd(nodes, nodes + n), en(ends, ends + nloop);
  std::vector<float> u(bu, bu + n), v(bv, bv + n);
  nd.resize(room), u.resize(room), v.resize(room);
  int a = 0, fatal = 0, flag = 0;
  tessellate_trimmed_surf(s, part, nd.data(), nloop, en.data(), u.data(), v.data(), c, maxsize, minsize, a, fatal,
                          flag);
  fail = fatal ? 3 : flag;
}

// One of our meshers on one face's boundary, its live elements in the
// tally (a run that fails gives the face up); the run is returned.
inline mesher_fixture::MeshRun ours(Tally& t, const mesher_fixture::Mesher& m, const mesher_fixture::Boundary& b,
                                    float size, float chord) {
  const auto start = Clock::now();
  const mesher_fixture::MeshRun r = mesher_fixture::run_mesher(m, b, size, chord);
  const double s = since(start);
  t.seconds += s;
  ++t.faces;
  if (r.fail) {
    ++t.given_up;
    return r;
  }
  auto elems = r.elems();
  // Elements the mesher deleted again keep no nodes.
  elems.erase(std::remove_if(elems.begin(), elems.end(), [](const auto& e) { return e.count < 3; }), elems.end());
  for (const auto& e : elems) {
    std::vector<P3> p;
    for (int k = 0; k < e.count; ++k) {
      const float* x = NODXYZ[e.n[size_t(k)]];
      p.push_back({x[0], x[1], x[2]});
    }
    t.add(p);
  }
  t.per_face.push_back({double(elems.size()), s});
  return r;
}

}  // namespace bench
