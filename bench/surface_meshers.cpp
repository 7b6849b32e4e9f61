// The surface meshers side by side with their peers on every face of the
// shared IGES files marsCapsule.igs (size 0.2), nozzleAndCavity.igs (10)
// and heartValve.igs (20): the advancing-front mesher with the domain
// triangulation as its fallback, the domain triangulation alone, the 3-D
// advancing front with the same fallback, the quad paver of the part mesh
// (`create_quad_`, the faces it gives up counted), Gmsh 4.8 (`gmsh` on the face
// written as a BREP file, same sizes, recombined into quads, and as
// triangles by its Frontal-Delaunay algorithm at one fixed size beside the
// 3-D front), the grid tessellation of trimmed surfaces (largest grid
// edge = size, smallest = size / 10, its failures given up) and
// BRepMesh_IncrementalMesh (deflection = chordal deviation).
// Per mesher: time, time per 1,000 elements, elements, faces given up,
// minimum-angle and aspect-ratio histograms measured alike on every
// element, the smallest angle and its 5th percentile, and the slope
// of time against elements over the faces (log-log, n log n is about
// 1.1). Boundary nodes come from the boundary stage of the drivers (not
// timed), except for the paving mesh driver, which meshes all faces of a
// file in one run with its own boundary stage. Run: build/bench/bench_surface_meshers [file-index...].
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <Poly_Triangulation.hxx>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <utility>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "mesh/afront_mesher.h"
#include "mesh/paving_mesh_drv.h"
#include "mesh/quadpaver/paver_entry.h"
#include "mesh/front3d_services.h"
#include "mesh/surf_mesh_switches.h"
#include "mesh/tessellate/tess_drivers.h"
#include "tests/mesh/mesher_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;
double since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

std::string data_dir() {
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
  void add(const std::vector<P3>& p) {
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
    std::vector<float> a = min_angles;
    const size_t p5 = a.size() / 20;
    std::nth_element(a.begin(), a.begin() + long(p5), a.end());
    const float fifth = a[p5];
    std::printf("  %-22s %.3f s per 1000 elements, smallest angle %.1f, 5th percentile %.1f\n", "",
                1000 * seconds / double(elements), double(*std::min_element(a.begin(), a.end())), double(fifth));
  }
};

void ours(Tally& t, const mesher_fixture::Mesher& m, const mesher_fixture::Boundary& b, float size, float chord) {
  const auto start = Clock::now();
  const mesher_fixture::MeshRun r = mesher_fixture::run_mesher(m, b, size, chord);
  const double s = since(start);
  t.seconds += s;
  ++t.faces;
  if (r.fail) {
    ++t.given_up;
    return;
  }
  const auto elems = r.elems();
  for (const auto& e : elems) {
    std::vector<P3> p;
    for (int k = 0; k < e.count; ++k) {
      const float* x = NODXYZ[e.n[size_t(k)]];
      p.push_back({x[0], x[1], x[2]});
    }
    t.add(p);
  }
  t.per_face.push_back({double(elems.size()), s});
}

void brepmesh(Tally& t, const TopoDS_Face& face, float chord) {
  TopoDS_Face f = face;
  BRepTools::Clean(f);
  const auto start = Clock::now();
  BRepMesh_IncrementalMesh mesher(f, chord, false, 0.5, false);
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
// triangles: Frontal-Delaunay triangles at the one size, else quads
// recombined with sizes from size / 10 to size.
void gmsh(Tally& t, const TopoDS_Face& face, float size, const std::string& dir, bool triangles = false) {
  const std::string brep = dir + "/face.brep", msh = dir + "/face.msh";
  BRepTools::Write(face, brep.c_str());
  char cmd[1024];
  if (triangles)
    std::snprintf(cmd, sizeof cmd,
                  "gmsh '%s' -2 -clmax %g -clmin %g -setnumber Mesh.Algorithm 6 -format msh2 -o '%s' -v 0 "
                  "> /dev/null 2>&1",
                  brep.c_str(), double(size), double(size), msh.c_str());
  else
    std::snprintf(cmd, sizeof cmd,
                  "gmsh '%s' -2 -clmax %g -clmin %g -setnumber Mesh.RecombineAll 1 -format msh2 -o '%s' -v 0 "
                  "> /dev/null 2>&1",
                  brep.c_str(), double(size), double(size) / 10, msh.c_str());
  std::remove(msh.c_str());
  const auto start = Clock::now();
  const int rc = std::system(cmd);
  const double s = since(start);
  t.seconds += s;
  ++t.faces;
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

}  // namespace

int main(int argc, char** argv) {
  const std::string data = data_dir();
  struct Run {
    int file;
    float size;
  };
  std::vector<Run> runs = {{2, 0.2f}, {0, 10}, {3, 20}};
  if (argc > 1) {
    std::vector<Run> pick;
    for (int i = 1; i < argc; ++i)
      for (Run r : runs)
        if (r.file == std::atoi(argv[i])) pick.push_back(r);
    runs = pick;
  }
  char tmpl[] = "/tmp/kv_meshers_XXXXXX";
  const char* dir = mkdtemp(tmpl);
  const bool have_gmsh = std::system("gmsh --version > /dev/null 2>&1") == 0;
  // Gmsh's own start: the mean time of meshing a unit square as one element.
  double gmsh_start = 0;
  if (have_gmsh) {
    Tally probe("start");
    for (int i = 0; i < 3; ++i) gmsh(probe, mesher_fixture::unit_square(), 10, dir);
    gmsh_start = probe.seconds / 3;
    std::printf("Gmsh takes %.3f s to start and mesh one square; its times below include that per face\n",
                gmsh_start);
  }
  for (Run run : runs) {
    mesher_fixture::reset_model();
    const float chord = run.size / 50;
    auto faces = iges_faces::load_file(data, run.file, 1, 1e-3);
    if (faces.empty()) {
      std::printf("%s: cannot be read under %s\n", iges_faces::files()[size_t(run.file)].c_str(), data.c_str());
      continue;
    }
    std::vector<int> surfs;
    for (const auto& f : faces) surfs.push_back(f.surf);
    const auto bdys = mesher_fixture::place_boundaries(surfs, run.size, chord);
    if (bdys.size() != faces.size()) {
      std::printf("%s: the boundary stage failed\n", iges_faces::files()[size_t(run.file)].c_str());
      continue;
    }
    Tally front("front + fallback"), front_only("front alone"), domain("domain triangulation"), occ("BRepMesh"),
        gm("Gmsh 4.8 (recombined)"), front3d("3-D front + fallback"), front3d_only("3-D front alone"),
        gm_tri("Gmsh 4.8 (triangles)"), grid("grid tessellation"), paver("quad paver");
    // The tessellation on a copy of the loops with room for a pole's
    // doubled points; a flag other than 0 gives the face up.
    const mesher_fixture::Mesher tessellation = [](const int& s, const int& part, const int* nodes, const int& nloop,
                                                   const int* ends, float* bu, float* bv, const float*, const int*,
                                                   const float& c, const float&, const float& maxsize,
                                                   const float& minsize, int&, int&, int& fail) {
      const size_t n = size_t(ends[nloop - 1]), room = std::max<size_t>(n, 2000);
      std::vector<int> nd(nodes, nodes + n), en(ends, ends + nloop);
      std::vector<float> u(bu, bu + n), v(bv, bv + n);
      nd.resize(room), u.resize(room), v.resize(room);
      int a = 0, fatal = 0, flag = 0;
      tessellate_trimmed_surf(s, part, nd.data(), nloop, en.data(), u.data(), v.data(), c, maxsize, minsize, a, fatal,
                              flag);
      fail = fatal || flag ? 1 : 0;
    };
    const mesher_fixture::Mesher with_fallback = [&](const int& s, const int& part, const int* nodes, const int& nloop,
                                                     const int* ends, float* bu, float* bv, const float* seglen,
                                                     const int* lends, const float& c, const float& cosang,
                                                     const float& maxsize, const float& minsize, int& es, int& ns,
                                                     int& fail) {
      const auto t0 = Clock::now();
      mesh_free_form_surf(s, part, nodes, nloop, ends, bu, bv, seglen, lends, c, cosang, maxsize, minsize, es, ns, fail);
      front_only.seconds += since(t0);
      ++front_only.faces;
      if (fail != 1) return;
      ++front_only.given_up;
      fail = 0;
      mesh_surfs_via_dom_trian(s, part, nodes, nloop, ends, bu, bv, seglen, lends, c, cosang, maxsize, minsize, es, ns,
                               fail);
    };
    const mesher_fixture::Mesher front3d_fallback = [&](const int& s, const int& part, const int* nodes,
                                                        const int& nloop, const int* ends, float* bu, float* bv,
                                                        const float* seglen, const int* lends, const float& c,
                                                        const float& cosang, const float& maxsize,
                                                        const float& minsize, int& es, int& ns, int& fail) {
      const auto t0 = Clock::now();
      mesh_surf_via_3d_front(s, part, nodes, nloop, ends, bu, bv, seglen, lends, maxsize, es, ns, fail);
      front3d_only.seconds += since(t0);
      ++front3d_only.faces;
      if (fail != 1) return;
      ++front3d_only.given_up;
      fail = 0;
      const int kept = ELEMTYPE2D;
      ELEMTYPE2D = 1;  // pure triangles, as the triangle mesh driver asks
      mesh_surfs_via_dom_trian(s, part, nodes, nloop, ends, bu, bv, seglen, lends, c, cosang, maxsize, minsize, es, ns,
                               fail);
      ELEMTYPE2D = kept;
    };
    for (size_t i = 0; i < faces.size(); ++i) {
      ours(front3d, front3d_fallback, bdys[i], run.size, chord);
      if (have_gmsh) gmsh(gm_tri, faces[i].face, run.size, dir, true);
      ours(front, with_fallback, bdys[i], run.size, chord);
      ours(domain, mesh_surfs_via_dom_trian, bdys[i], run.size, chord);
      ours(paver, mesher_fixture::quad_paver, bdys[i], run.size, chord);
      brepmesh(occ, faces[i].face, chord);
      ours(grid, tessellation, bdys[i], run.size, chord);
      if (have_gmsh) gmsh(gm, faces[i].face, run.size, dir);
    }
    // The paving mesh driver on all faces at once as the binder part: its
    // own common-edge-node stage is inside its time.
    Tally pave("paving driver");
    {
      std::memset(PARTNAME[1], ' ', PARTNAME_LEN);
      std::memcpy(PARTNAME[1], "C_BINDER", 8);
      PARTON[1] = 1;
      for (const auto& f : faces) SURFREC[f.surf][1] = 1;
      const int e0 = NELEM + 1;
      const auto t0 = Clock::now();
      BINDERMESH(run.size);
      pave.seconds = since(t0);
      pave.faces = int(faces.size());
      for (int e = e0; e <= NELEM; ++e) {
        const int nn = ELNNODE(ELCODE[e]);
        if (ELEMREC[e][0] < 1 || nn < 3) continue;
        std::vector<P3> p;
        for (int k = 0; k < nn; ++k) {
          const float* x = NODXYZ[ELEMREC[e][2 + k]];
          p.push_back({x[0], x[1], x[2]});
        }
        pave.add(p);
      }
      for (const auto& f : faces) pave.given_up += SURFREC[f.surf][9] == 10 ? 0 : 1;
    }
    std::printf("%s: %zu faces at size %g, chordal deviation %g\n", iges_faces::files()[size_t(run.file)].c_str(),
                faces.size(), double(run.size), double(chord));
    pave.print();
    for (const Tally* t : {&front, &domain, &front3d, &paver, &grid, &occ, &gm, &gm_tri})
      if (t->faces) t->print();
    for (const Tally* t : {&gm, &gm_tri})
      if (t->faces)
        std::printf("  %-22s %8.3f s without its start per face\n", t->name.c_str(), t->seconds - t->faces * gmsh_start);
    std::printf("  %-22s %8.3f s, gave up on %d of %d faces\n", front3d_only.name.c_str(), front3d_only.seconds,
                front3d_only.given_up, front3d_only.faces);
    std::printf("  %-22s %8.3f s, gave up on %d of %d faces\n", front_only.name.c_str(), front_only.seconds,
                front_only.given_up, front_only.faces);
  }
  std::string rm = std::string("rm -rf '") + dir + "'";
  return std::system(rm.c_str()) == 0 ? 0 : 1;
}
