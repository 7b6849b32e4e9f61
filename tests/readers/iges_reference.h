// OpenCASCADE as the judge of the IGES reader: the shared IGES files read
// with its reader, their directory data, global unit and transferred
// curves, and the line file the reader wrote read back.
#pragma once

#include <BRepAdaptor_Curve.hxx>
#include <BRep_Tool.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <Geom_Curve.hxx>
#include <IGESControl_Reader.hxx>
#include <IGESData_IGESEntity.hxx>
#include <IGESData_ColorEntity.hxx>
#include <IGESData_IGESModel.hxx>
#include <IGESData_TransfEntity.hxx>
#include <IGESData_ViewKindEntity.hxx>
#include <Interface_Static.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Vertex.hxx>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "geometry/exchange_stream.h"

namespace iges_ref {

inline const std::vector<std::string>& files() {
  static const std::vector<std::string> f = {
      "jfriedlein/QPlate-Geometry.iges",  "jfriedlein/rod_contour.iges",     "jfriedlein/rod_eigth.iges",
      "jfriedlein/tensileSpecimen_SEP1230.iges", "overture/heartValve.igs", "overture/marsCapsule.igs",
      "overture/nozzleAndCavity.igs",     "overture/ship_part1.igs",        "pythonocc-demos/curve_geom_plate.igs",
      "pythonocc-demos/surf114.igs",      "thaddeus/chassis_007_simp.IGS",  "thaddeus/tubes_splined.iges"};
  return f;
}

struct Occ {
  IGESControl_Reader reader;
  Handle(IGESData_IGESModel) model;
  bool ok = false;
  explicit Occ(const std::string& path) {
    Interface_Static::SetIVal("read.iges.bspline.continuity", 0);
    ok = reader.ReadFile(path.c_str()) == IFSelect_RetDone;
    if (ok) model = Handle(IGESData_IGESModel)::DownCast(reader.Model());
  }
  int dnum(const Handle(IGESData_IGESEntity)& e) const { return e.IsNull() ? 0 : model->DNum(e); }
};

// The records of a line file ("kryd.lin"): parts and lines in order.
struct LinLine {
  std::string part;
  std::vector<gp_Pnt> pts;
};
inline std::vector<LinLine> read_lin(const std::string& path) {
  std::vector<LinLine> out;
  LinStream* s = open_lin_stream(path.c_str(), 0);
  if (!s) return out;
  std::string part;
  void* item = nullptr;
  for (int k; (k = read_lin_item(s, &item)) != -1;) {
    if (k == LIN_ITEM_PART) {
      part = static_cast<char*>(item);
      std::free(item);
    } else if (k == LIN_ITEM_LINE) {
      auto* l = static_cast<ExchPointList*>(item);
      LinLine ll{part, {}};
      for (int i = 0; i < l->count; ++i) ll.pts.emplace_back(l->pts[3 * i], l->pts[3 * i + 1], l->pts[3 * i + 2]);
      out.push_back(ll);
      free_exch_pts(l);
    } else if (k == LIN_ITEM_SURF) {
      free_exch_trim_surface(static_cast<ExchTrimSurface*>(item));
    }
  }
  close_lin_stream(s);
  return out;
}

// Distance from P to the edge's curve within the edge's range.
inline double edge_distance(const TopoDS_Edge& e, const gp_Pnt& p) {
  double a = 0, b = 0;
  Handle(Geom_Curve) c = BRep_Tool::Curve(e, a, b);
  if (c.IsNull()) return std::numeric_limits<double>::max();
  GeomAPI_ProjectPointOnCurve proj(p, c, a, b);
  double d = std::min(p.Distance(c->Value(a)), p.Distance(c->Value(b)));
  if (proj.NbPoints() > 0) d = std::min(d, proj.LowerDistance());
  return d;
}

// Distance from P to the polyline PTS.
inline double polyline_distance(const std::vector<gp_Pnt>& pts, const gp_Pnt& p) {
  double d = pts.empty() ? std::numeric_limits<double>::max() : p.Distance(pts[0]);
  for (std::size_t i = 1; i < pts.size(); ++i) {
    const gp_Vec ab(pts[i - 1], pts[i]), ap(pts[i - 1], p);
    const double l2 = ab.SquareMagnitude();
    const double t = l2 > 0 ? std::clamp(ab.Dot(ap) / l2, 0.0, 1.0) : 0.0;
    d = std::min(d, p.Distance(pts[i - 1].Translated(t * ab)));
  }
  return d;
}

// How far the edge strays from the polyline: its samples' distances.
inline double edge_to_polyline(const TopoDS_Edge& e, const std::vector<gp_Pnt>& pts) {
  double a = 0, b = 0;
  Handle(Geom_Curve) c = BRep_Tool::Curve(e, a, b);
  if (c.IsNull()) return std::numeric_limits<double>::max();
  double d = 0;
  for (int k = 0; k <= 8; ++k) d = std::max(d, polyline_distance(pts, c->Value(a + (b - a) * k / 8)));
  return d;
}

inline std::vector<TopoDS_Edge> edges(const TopoDS_Shape& s) {
  std::vector<TopoDS_Edge> out;
  for (TopExp_Explorer ex(s, TopAbs_EDGE); ex.More(); ex.Next()) out.push_back(TopoDS::Edge(ex.Current()));
  return out;
}

}  // namespace iges_ref
