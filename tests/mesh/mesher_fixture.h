// Faces for the surface mesher tests and benchmarks: OpenCASCADE faces
// (hand-made fixtures or the faces of the shared IGES files) stored as
// trimmed model surfaces, their boundary nodes placed by the boundary
// stage of the surface mesh drivers, then one mesher run per surface and
// its result read back from the model for the mesh checker.
#pragma once

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <GC_MakeCircle.hxx>
#include <Geom_BSplineSurface.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_SphericalSurface.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <gp_Ax2.hxx>
#include <gp_Ax3.hxx>
#include <gp_Circ.hxx>
#include <gp_Pln.hxx>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "base/progress.h"
#include "edit/edit_kernel_hooks.h"
#include "geometry/bdy_drivers.h"
#include "geometry/iges_faces.h"
#include "geometry/nurbs_eval.h"
#include "geometry/surface_points.h"
#include "geometry/surf_fixture.h"
#include "mesh/paving/node_services.h"
#include "mesh/paving/paving_data.h"
#include "mesh/paving/paving_driver.h"
#include "mesh/pavedclean/local_size_paving.h"
#include "mesh/quadpaver/paver_entry.h"
#include "mesh/surf_mesh_switches.h"
#include "mesh_checker.h"
#include "model/nodes_elements.h"
#include "model/store.h"

namespace mesher_fixture {

// The hand-made faces.
inline TopoDS_Face unit_square() { return BRepBuilderAPI_MakeFace(gp_Pln(), 0, 1, 0, 1).Face(); }
inline TopoDS_Face cylinder_quarter(double r = 50, double h = 80) {
  return BRepBuilderAPI_MakeFace(new Geom_CylindricalSurface(gp_Ax3(), r), 0, M_PI / 2, 0, h, 1e-7).Face();
}
// An octant of a sphere: its v = pi/2 side collapses to the pole.
inline TopoDS_Face sphere_octant(double r = 50) {
  return BRepBuilderAPI_MakeFace(new Geom_SphericalSurface(gp_Ax3(), r), 0, M_PI / 2, 0, M_PI / 2, 1e-7).Face();
}
// A 100 x 60 plate with a hole of radius 15 at (40, 30).
inline TopoDS_Face plate_with_hole() {
  BRepBuilderAPI_MakeFace plate(gp_Pln(), 0, 100, 0, 60);
  gp_Circ c(gp_Ax2(gp_Pnt(40, 30, 0), gp_Dir(0, 0, 1)), 15);
  TopoDS_Wire hole = BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(c).Edge()).Wire();
  hole.Reverse();
  plate.Add(hole);
  return plate.Face();
}
// A saddle z = 40 (x - 50)(y - 50) / 2500 over 100 x 100 (a quadratic
// B-spline patch).
inline TopoDS_Face saddle() {
  TColgp_Array2OfPnt p(1, 3, 1, 3);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) p(i, j) = gp_Pnt(50.0 * (i - 1), 50.0 * (j - 1), 40.0 * (i - 2) * (j - 2));
  TColStd_Array1OfReal knots(1, 2);
  TColStd_Array1OfInteger mults(1, 2);
  knots(1) = 0, knots(2) = 1, mults(1) = mults(2) = 3;
  return BRepBuilderAPI_MakeFace(new Geom_BSplineSurface(p, knots, knots, mults, mults, 2, 2), 1e-7).Face();
}

// An empty model with room for nodes and elements.
inline void reset_model() {
  surf_fixture::reset_store();
  std::fill(std::begin(SFPLANAR), std::end(SFPLANAR), 0);
  NNODE = MAXNID = NELEM = MAXEID = 0;
  NODECAP = NODE_SLOTS;
  ELEMCAP = ELEM_SLOTS;
  reset_progress_service();
}

// An empty model of one shown, current part named `name` (8 characters
// at most), the mesh switches off and nothing drawn.
inline void reset_one_part_model(const char* name) {
  reset_model();
  NPART = 1, CURPART = 1, PARTON[1] = 1;
  std::memset(PARTNAME[1], ' ', PARTNAME_LEN);
  std::memcpy(PARTNAME[1], name, std::min<size_t>(std::strlen(name), PARTNAME_LEN));
  ADAPTSIZE = 0, USECONPTS = 0, ELEMTYPE2D = 0;
  IDRAW = -1;
}

// One surface's boundary as a mesher takes it: closed loops (first point
// repeated), the outer one counter-clockwise in (u, v), the holes
// clockwise, and the 3-D segment lengths.
struct Boundary {
  int surf = 0;
  std::vector<int> nodes, ends, lends;
  std::vector<float> u, v, seglen;
  std::vector<std::pair<int, int>> segments() const {
    std::vector<std::pair<int, int>> s;
    for (size_t i = 0, a = 0; i < ends.size(); a = size_t(ends[i]), ++i)
      for (size_t j = a; j + 1 < size_t(ends[i]); ++j) s.push_back({nodes[j], nodes[j + 1]});
    return s;
  }
};

// The boundary stage for the stored surfaces at the size; empty on error.
inline std::vector<Boundary> place_boundaries(std::vector<int> surfs, float size, float chord) {
  int status = 0;
  if (!WORK6M) ALLOCWORK6M(status);
  std::vector<ModelBox> boxes;
  ModelBox all{{1e30f, -1e30f, 1e30f, -1e30f, 1e30f, -1e30f}};
  for (int s : surfs) {
    LOADCURSURF(s);
    ModelBox b{{1e30f, -1e30f, 1e30f, -1e30f, 1e30f, -1e30f}};
    const int n = 24;
    for (int i = 0; i <= n; ++i)
      for (int j = 0; j <= n; ++j) {
        float p[3];
        const float u = CURSURF.u0 + (CURSURF.u1 - CURSURF.u0) * float(i) / n;
        const float v = CURSURF.v0 + (CURSURF.v1 - CURSURF.v0) * float(j) / n;
        const int mode = 1, colour = -1;
        NURBSPTSUV(s, mode, u, v, colour, p);
        for (int k = 0; k < 3; ++k) b.v[2 * k] = std::min(b.v[2 * k], p[k]), b.v[2 * k + 1] = std::max(b.v[2 * k + 1], p[k]);
      }
    for (int k = 0; k < 3; ++k) b.v[2 * k] -= 1, b.v[2 * k + 1] += 1;
    boxes.push_back(b);
    for (int k = 0; k < 3; ++k) all.v[2 * k] = std::min(all.v[2 * k], b.v[2 * k]), all.v[2 * k + 1] = std::max(all.v[2 * k + 1], b.v[2 * k + 1]);
  }
  int count = int(surfs.size()), cancel = 0, error = 0;
  const int cap = 400000;
  std::vector<int> ends(size_t(count), -1), counts(20000, 0), nodes(size_t(cap), 0);
  std::vector<float> u(size_t(cap), 0), v(size_t(cap), 0);
  mesh_surf_boundaries(counts.data(), 20000, u.data(), v.data(), nodes.data(), cap, surfs.data(), boxes.data(), count,
                       all, ends.data(), size, size / 10, chord, std::cos(0.35f), size / 20, 0, 0, 0, 0, cancel, error);
  std::vector<Boundary> out;
  if (error || cancel) return out;
  int chain = 0, start = 0;
  for (int i = 0; i < count; ++i) {
    Boundary b;
    b.surf = surfs[size_t(i)];
    std::vector<std::vector<int>> loops;
    std::vector<double> areas;
    struct Loop {
      std::vector<int> n;
      std::vector<float> u, v;
    };
    std::vector<Loop> ls;
    for (; chain <= ends[size_t(i)]; ++chain) {
      Loop l;
      for (int k = start; k < counts[size_t(chain)]; ++k)
        l.n.push_back(nodes[size_t(k)]), l.u.push_back(u[size_t(k)]), l.v.push_back(v[size_t(k)]);
      start = counts[size_t(chain)];
      if (l.n.size() < 2) continue;
      if (l.n.front() != l.n.back()) l.n.push_back(l.n.front()), l.u.push_back(l.u.front()), l.v.push_back(l.v.front());
      double a = 0;
      for (size_t k = 0; k + 1 < l.n.size(); ++k) a += double(l.u[k]) * l.v[k + 1] - double(l.u[k + 1]) * l.v[k];
      areas.push_back(a);
      ls.push_back(l);
    }
    size_t outer = 0;
    for (size_t k = 0; k < areas.size(); ++k)
      if (std::fabs(areas[k]) > std::fabs(areas[outer])) outer = k;
    for (size_t k = 0; k < ls.size(); ++k) {
      Loop& l = ls[k];
      if ((k == outer) != (areas[k] > 0)) {
        std::reverse(l.n.begin(), l.n.end()), std::reverse(l.u.begin(), l.u.end()), std::reverse(l.v.begin(), l.v.end());
      }
    }
    std::swap(ls[0], ls[outer]);
    for (const Loop& l : ls) {
      for (size_t k = 0; k < l.n.size(); ++k) {
        b.nodes.push_back(l.n[k]), b.u.push_back(l.u[k]), b.v.push_back(l.v[k]);
        if (k + 1 < l.n.size()) {
          const float* p = NODXYZ[l.n[k]];
          const float* q = NODXYZ[l.n[k + 1]];
          b.seglen.push_back(std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) + (p[2] - q[2]) * (p[2] - q[2])));
        }
      }
      b.ends.push_back(int(b.nodes.size()));
      b.lends.push_back(int(b.seglen.size()));
    }
    out.push_back(b);
  }
  return out;
}

// The distinct faces of one shared IGES file stored in an empty model, and
// their boundaries at the size (chordal deviation size / 50); false when
// the boundary stage did not give one boundary per face.
struct IgesRun {
  float chord = 0;
  std::vector<iges_faces::Face> faces;
  std::vector<Boundary> bdys;
};
inline bool load_iges_run(const std::string& data, int file, float size, IgesRun& run) {
  reset_model();
  run.chord = size / 50;
  run.faces = iges_faces::load_file(data, file, 1, 1e-3);
  std::vector<int> surfs;
  for (const auto& f : run.faces) surfs.push_back(f.surf);
  run.bdys = place_boundaries(surfs, size, run.chord);
  return run.bdys.size() == run.faces.size();
}

// The result of one mesher run on one surface.
struct MeshRun {
  int fail = 0, elem_status = 0, node_status = 0;
  int first_node = 0, last_node = 0, first_elem = 0, last_elem = 0;
  std::vector<mesh_check::Elem> elems() const {
    std::vector<mesh_check::Elem> out;
    for (int e = first_elem; e <= last_elem; ++e) {
      mesh_check::Elem x;
      int nodes[8] = {0}, count = 0;
      get_elem_nodes(e, count, nodes);
      x.count = count == 4 && nodes[3] == nodes[2] ? 3 : count;
      for (int k = 0; k < x.count; ++k) x.n[size_t(k)] = nodes[k];
      out.push_back(x);
    }
    return out;
  }
  mesh_check::Report check(const Boundary& b, const Handle(Geom_Surface)& surf) const {
    std::set<int> nodes(b.nodes.begin(), b.nodes.end());
    for (int n = first_node; n <= last_node; ++n) nodes.insert(n);
    return mesh_check::check(elems(), b.segments(), nodes, [](int n) { return std::array<float, 3>{NODXYZ[n][0], NODXYZ[n][1], NODXYZ[n][2]}; }, surf);
  }
};

// The mesh checker on what the run made inside boundary b of a face
// whose exact surface is occ; elements the paver deleted (no nodes) are
// left out.
inline mesh_check::Report judge_live(const MeshRun& r, const Boundary& b, const Handle(Geom_Surface)& occ) {
  std::set<int> nodes(b.nodes.begin(), b.nodes.end());
  for (int n = r.first_node; n <= r.last_node; ++n)
    if (NDMARK[n] != -1) nodes.insert(n);
  std::vector<mesh_check::Elem> live;
  for (int e = r.first_elem; e <= r.last_elem; ++e) {
    const int nn = ELNNODE(ELCODE[e]);
    if (nn == 0) continue;
    mesh_check::Elem x;
    x.count = nn;
    for (int k = 0; k < nn; ++k) x.n[size_t(k)] = ELEMREC[e][2 + k];
    live.push_back(x);
  }
  return mesh_check::check(
      live, b.segments(), nodes, [](int n) { return std::array<float, 3>{NODXYZ[n][0], NODXYZ[n][1], NODXYZ[n][2]}; },
      occ);
}

// A mesher in the free-form mesher's argument list.
using Mesher = std::function<void(const int& s, const int& part, const int* nodes, const int& nloop, const int* ends,
                                  float* bu, float* bv, const float* seglen, const int* lends, const float& chord,
                                  const float& cosang, const float& maxsize, const float& minsize, int& elem_status,
                                  int& node_status, int& fail)>;

// The quad paver (create_quad_, with its clean-up), and the same paving
// without the clean-up: the die-face entry with both size limits at size.
inline const Mesher quad_paver = [](const int& s, const int& part, const int* nodes, const int& nloop,
                                    const int* ends, float* bu, float* bv, const float*, const int*, const float&,
                                    const float&, const float& size, const float&, int& es, int& ns, int& fail) {
  es = ns = 0;
  create_quad_(s, part, nodes, nloop, ends, bu, bv, size, fail);
};
inline const Mesher quad_paver_uncleaned = [](const int& s, const int& part, const int* nodes, const int& nloop,
                                              const int* ends, float* bu, float* bv, const float*, const int*,
                                              const float&, const float&, const float& size, const float&, int& es,
                                              int& ns, int& fail) {
  es = ns = 0;
  create_quad_2(s, part, nodes, nloop, ends, bu, bv, size, size, size, fail);
};

// The paving driver (PAVEREGION) on the surface inside its loops, set up
// the way the paving mesh driver sets a run up; adaptive is its size-mode
// switch ADAPTSIZE (1: sizes from the front, the seam tool at sharp
// corners). fail is the run's status.
inline Mesher paving_driver(int adaptive) {
  return [adaptive](const int& s, const int& part, const int* nodes, const int& nloop, const int* ends, float* bu,
                    float* bv, const float*, const int*, const float&, const float&, const float& size,
                    const float& minsize, int& es, int& ns, int& fail) {
    es = ns = 0;
    static int nbdy[PAVE_FRONT_CAP + 1], loopend[PAVE_LOOP_CAP + 1];
    static float u[PAVE_FRONT_CAP + 1], v[PAVE_FRONT_CAP + 1];
    const int n = ends[nloop - 1];
    fail = 1;
    if (n > PAVE_FRONT_CAP || nloop > PAVE_LOOP_CAP) return;
    NBDYCNT = 0;
    for (int p = 1; p <= n; ++p) {
      nbdy[p] = nodes[p - 1], u[p] = bu[p - 1], v[p] = bv[p - 1];
      NDMARK[nbdy[p]] = 1;
      if (NBDYCNT < PAVE_BDY_CAP) {
        ++NBDYCNT;
        BDYNODES[NBDYCNT] = nbdy[p], BDYU[NBDYCNT] = u[p], BDYV[NBDYCNT] = v[p], BDYELS[NBDYCNT][0] = 0;
      }
    }
    BDYINDEXRESET();
    for (int i = 0; i < nloop; ++i) loopend[i + 1] = ends[i];
    NUMN0 = NNODE;
    NOELDRAW = 1;
    ELEMTYPE2D = 0;
    PAVESPLIT = 0;
    const int kept = ADAPTSIZE;
    const float kept_max = sizemax, kept_min = smin;
    ADAPTSIZE = adaptive;
    // The size limits of the adaptive mode, as the paving mesh driver sets
    // them for a run whose nominal size is half the largest: never what the
    // last driver run left behind.
    if (adaptive == 1) sizemax = 2 * size, smin = minsize;
    const float sizes[4] = {size, size, size, size};
    int onesurf = 1, sizemode = 0;
    PAVEREGION(s, nbdy, loopend, nloop, u, v, sizes, 1, part, onesurf, sizemode, fail);
    ADAPTSIZE = kept;
    sizemax = kept_max, smin = kept_min;
  };
}

inline MeshRun run_mesher(const Mesher& m, Boundary b, float size, float chord, double feature_deg = 20) {
  MeshRun r;
  LOADCURSURF(b.surf);
  r.first_node = NNODE + 1, r.first_elem = NELEM + 1;
  const float cosang = float(std::cos((std::max(feature_deg, 5.0) - 0.1) * M_PI / 180));
  const int part = 1, nloop = int(b.ends.size());
  m(b.surf, part, b.nodes.data(), nloop, b.ends.data(), b.u.data(), b.v.data(), b.seglen.data(), b.lends.data(), chord,
    cosang, size, size / 10, r.elem_status, r.node_status, r.fail);
  r.last_node = NNODE, r.last_elem = NELEM;
  return r;
}

}  // namespace mesher_fixture
