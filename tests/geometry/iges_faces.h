// The faces of the surface files of the shared IGES data, read with
// OpenCASCADE and stored in the model's surface pools: each face converted
// to a non-periodic B-spline surface, with its wires as polyline loops in
// model space (loop entries first) and in parameter space (after them).
// The tests and the benchmarks compare the kernel with OpenCASCADE on them.
#pragma once

#include <BRepBuilderAPI_NurbsConvert.hxx>
#include <BRepAdaptor_Curve.hxx>
#include <BRepTools.hxx>
#include <GCPnts_QuasiUniformDeflection.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Tool.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <IGESControl_Controller.hxx>
#include <IGESControl_Reader.hxx>
#include <Interface_Static.hxx>
#include <Standard_Failure.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Pnt2d.hxx>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "pool_surface.h"

namespace iges_faces {

// The seven files with surfaces (90 faces with B-spline continuity 0).
inline const std::vector<std::string>& files() {
  static const std::vector<std::string> f = {
      "overture/nozzleAndCavity.igs", "overture/ship_part1.igs",  "overture/marsCapsule.igs",
      "overture/heartValve.igs",      "pythonocc-demos/surf114.igs", "jfriedlein/QPlate-Geometry.iges",
      "jfriedlein/rod_eigth.iges"};
  return f;
}

struct Face {
  int file = 0;   // index in files()
  int surf = 0;   // model surface index
  Handle(Geom_BSplineSurface) occ;  // the converted surface (non-periodic)
  std::vector<std::vector<gp_Pnt2d>> loops;  // parameter loops, outer first, closed
  TopoDS_Face face;  // the converted face (its edges bound the trimmed area)
};

struct Set {
  std::vector<Face> faces;
  std::vector<double> largest;  // per file: the largest absolute control-point coordinate
};

// Samples per edge of the polyline loops (unless load is given another
// count).
constexpr int EDGE_SAMPLES = 12;

// The wire as a closed parameter polyline (first point repeated): each edge
// by `samples` even parameter steps, or, with a deflection, at the
// parameters where the edge's 3-D curve keeps within it of its chords.
inline std::vector<gp_Pnt2d> wire_polyline(const TopoDS_Wire& w, const TopoDS_Face& f, int samples = EDGE_SAMPLES,
                                           double deflection = 0) {
  std::vector<gp_Pnt2d> pts;
  for (BRepTools_WireExplorer e(w, f); e.More(); e.Next()) {
    const TopoDS_Edge& edge = e.Current();
    double a = 0, b = 0;
    Handle(Geom2d_Curve) c = BRep_Tool::CurveOnSurface(edge, f, a, b);
    if (c.IsNull()) continue;
    const bool rev = edge.Orientation() == TopAbs_REVERSED;
    std::vector<double> ts;  // ascending, both ends
    if (deflection > 0 && !BRep_Tool::Degenerated(edge)) {
      BRepAdaptor_Curve curve(edge);
      GCPnts_QuasiUniformDeflection d(curve, deflection, a, b);
      if (d.IsDone())
        for (int i = 1; i <= d.NbPoints(); ++i) ts.push_back(d.Parameter(i));
    }
    if (ts.size() < 2) {
      ts.clear();
      for (int k = 0; k <= samples; ++k) ts.push_back(a + (b - a) * double(k) / samples);
    }
    if (rev) std::reverse(ts.begin(), ts.end());
    ts.pop_back();  // the next edge starts there
    for (double t : ts) {
      const gp_Pnt2d p = c->Value(t);
      if (pts.empty() || p.Distance(pts.back()) > 1e-9) pts.push_back(p);
    }
  }
  if (!pts.empty()) pts.push_back(pts.front());
  return pts;
}

// Stores the converted face; returns the model surface index (0 when it
// cannot be stored).
inline int store_face(const Handle(Geom_BSplineSurface)& s, const std::vector<std::vector<gp_Pnt2d>>& loops,
                      int part) {
  pool_surface::Spec p;
  p.nu = s->NbUPoles() - 1, p.nv = s->NbVPoles() - 1;
  p.pu = s->UDegree(), p.pv = s->VDegree();
  const bool rational = s->IsURational() || s->IsVRational();
  p.form = 1;
  if (s->IsUClosed() && s->IsVClosed())
    p.form = 4;
  else if (s->IsUClosed())
    p.form = 2;
  else if (s->IsVClosed())
    p.form = 3;
  if (rational) p.form += 10;
  TColStd_Array1OfReal ku(1, s->NbUPoles() + s->UDegree() + 1), kv(1, s->NbVPoles() + s->VDegree() + 1);
  s->UKnotSequence(ku);
  s->VKnotSequence(kv);
  for (int i = 1; i <= ku.Length(); ++i) p.ku.push_back(float(ku(i)));
  for (int i = 1; i <= kv.Length(); ++i) p.kv.push_back(float(kv(i)));
  double u0, u1, v0, v1;
  s->Bounds(u0, u1, v0, v1);
  p.range[0] = float(u0), p.range[1] = float(u1), p.range[2] = float(v0), p.range[3] = float(v1);
  for (int j = 1; j <= s->NbVPoles(); ++j)
    for (int i = 1; i <= s->NbUPoles(); ++i) {
      const gp_Pnt q = s->Pole(i, j);
      p.cps.push_back({float(q.X()), float(q.Y()), float(q.Z())});
      if (rational) p.w.push_back(float(s->Weight(i, j)));
    }
  for (const auto& l : loops) {
    std::vector<pool_surface::Pt> m;
    for (const gp_Pnt2d& q : l) {
      const gp_Pnt x = s->Value(q.X(), q.Y());
      m.push_back({float(x.X()), float(x.Y()), float(x.Z())});
    }
    p.loops.push_back(m);
  }
  for (const auto& l : loops) {
    std::vector<pool_surface::Pt> m;
    for (const gp_Pnt2d& q : l) m.push_back({float(q.X()), float(q.Y()), 0});
    p.loops.push_back(m);
  }
  p.loop_flag = 1;
  p.part = part;
  return pool_surface::put(p);
}

// Converts one face and stores it (part = file + 1); false when it has no
// B-spline form.
inline bool convert_face(const TopoDS_Face& face, int fi, Face& f, int samples = EDGE_SAMPLES, double deflection = 0) {
  BRepBuilderAPI_NurbsConvert conv(face);
  const TopoDS_Face nf = TopoDS::Face(conv.Shape());
  Handle(Geom_BSplineSurface) s = Handle(Geom_BSplineSurface)::DownCast(BRep_Tool::Surface(nf));
  if (s.IsNull()) return false;
  s = Handle(Geom_BSplineSurface)::DownCast(s->Copy());
  if (s->IsUPeriodic()) s->SetUNotPeriodic();
  if (s->IsVPeriodic()) s->SetVNotPeriodic();
  f.file = fi;
  f.occ = s;
  f.face = nf;
  const TopoDS_Wire outer = BRepTools::OuterWire(nf);
  f.loops.push_back(wire_polyline(outer, nf, samples, deflection));
  for (TopExp_Explorer w(nf, TopAbs_WIRE); w.More(); w.Next())
    if (!w.Current().IsSame(outer)) f.loops.push_back(wire_polyline(TopoDS::Wire(w.Current()), nf, samples, deflection));
  f.surf = store_face(s, f.loops, fi + 1);
  return true;
}

// The reader's switches: B-spline surfaces read as they are written. The
// switch exists only once the IGES controller is set up, which the first
// reader of the process otherwise does after the switch is set: the first
// file read would then be converted with the reader's default continuity
// and every later one without, so a test's faces depended on what ran
// before it in the same process.
inline void set_reader_switches() {
  IGESControl_Controller::Init();
  Interface_Static::SetIVal("read.iges.bspline.continuity", 0);
}

// Reads one file of the set and stores each distinct face (a file may list
// a face twice) copies times, its loops within the deflection of the
// exact edges (0: EDGE_SAMPLES a side); empty when the file cannot be read.
inline std::vector<Face> load_file(const std::string& data_dir, int fi, int copies = 1, double deflection = 0) {
  std::vector<Face> out;
  set_reader_switches();
  IGESControl_Reader reader;
  if (reader.ReadFile((data_dir + "/iges/" + files()[fi]).c_str()) != IFSelect_RetDone) return out;
  reader.TransferRoots();
  TopTools_IndexedMapOfShape faces;
  TopExp::MapShapes(reader.OneShape(), TopAbs_FACE, faces);
  for (int c = 0; c < copies; ++c)
    for (int i = 1; i <= faces.Extent(); ++i) {
      Face f;
      if (convert_face(TopoDS::Face(faces(i)), fi, f, EDGE_SAMPLES, deflection)) out.push_back(f);
    }
  return out;
}

// Reads the seven files and stores every face (part = file index + 1).
inline Set load(const std::string& data_dir, int samples = EDGE_SAMPLES) {
  Set set;
  set_reader_switches();
  for (std::size_t fi = 0; fi < files().size(); ++fi) {
    set.largest.push_back(0);
    IGESControl_Reader reader;
    if (reader.ReadFile((data_dir + "/iges/" + files()[fi]).c_str()) != IFSelect_RetDone) continue;
    reader.TransferRoots();
    const TopoDS_Shape shape = reader.OneShape();
    for (TopExp_Explorer ex(shape, TopAbs_FACE); ex.More(); ex.Next()) {
      Face f;
      if (!convert_face(TopoDS::Face(ex.Current()), int(fi), f, samples)) continue;
      for (int i = 1; i <= f.occ->NbUPoles(); ++i)
        for (int j = 1; j <= f.occ->NbVPoles(); ++j) {
          const gp_Pnt q = f.occ->Pole(i, j);
          set.largest[fi] = std::max({set.largest[fi], std::fabs(q.X()), std::fabs(q.Y()), std::fabs(q.Z())});
        }
      set.faces.push_back(f);
    }
  }
  return set;
}

}  // namespace iges_faces
