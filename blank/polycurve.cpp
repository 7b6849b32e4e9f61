#include "blank/polycurve.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepOffsetAPI_MakeOffset.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <GeomAbs_CurveType.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Circ.hxx>

#include <cmath>
#include <new>
#include <vector>

#include "model/lines.h"
#include "model/store.h"

namespace {

constexpr double PI = 3.14159265358979323846;

PolyCurveItem* last_item(const PolyCurve* pc) {
  PolyCurveItem* it = pc ? pc->first : nullptr;
  while (it && it->next) it = it->next;
  return it;
}

// The points of the polyline with every arc divided into steps of at most
// 10 degrees (the first point included).
std::vector<gp_Pnt> polyline_points(const PolyCurve* pc) {
  std::vector<gp_Pnt> out;
  for (const PolyCurveItem* it = pc->first; it; it = it->next) {
    if (it->kind < 0) continue;
    if ((it->kind == 2 || it->kind == 4) && !out.empty()) {
      const gp_Pnt& p = out.back();
      double a0 = calc_angle_2d(p.Y() - it->cy, p.X() - it->cx);
      double a1 = calc_angle_2d(it->y - it->cy, it->x - it->cx);
      if (it->kind == 4) {
        while (a1 <= a0) a1 += 2 * PI;
      } else {
        while (a1 >= a0) a1 -= 2 * PI;
      }
      const int steps = std::max(1, int(std::ceil(std::fabs(a1 - a0) / (PI / 18))));
      for (int k = 1; k < steps; ++k) {
        const double a = a0 + (a1 - a0) * k / steps;
        out.emplace_back(it->cx + it->radius * std::cos(a), it->cy + it->radius * std::sin(a), it->z);
      }
    }
    out.emplace_back(it->x, it->y, it->z);
  }
  return out;
}

double signed_area2(const std::vector<gp_Pnt>& p) {
  double a = 0;
  for (std::size_t i = 0; i + 1 < p.size(); ++i) a += p[i].X() * p[i + 1].Y() - p[i + 1].X() * p[i].Y();
  if (p.size() > 2) a += p.back().X() * p.front().Y() - p.front().X() * p.back().Y();
  return a;
}

// The wire as a polyline: its start point, then per edge its end point
// (lines), an arc item (circles) or sampled points (other curves).
PolyCurve* wire_to_polycurve(const TopoDS_Wire& w) {
  PolyCurve* pc = new_polycurve();
  if (!pc) return nullptr;
  bool first = true;
  for (BRepTools_WireExplorer ex(w); ex.More(); ex.Next()) {
    const TopoDS_Edge& e = ex.Current();
    BRepAdaptor_Curve c(e);
    const bool rev = e.Orientation() == TopAbs_REVERSED;
    const double t0 = rev ? c.LastParameter() : c.FirstParameter();
    const double t1 = rev ? c.FirstParameter() : c.LastParameter();
    if (first) {
      const gp_Pnt s = c.Value(t0);
      add_polycurve_item(pc, 0, s.X(), s.Y(), 0, 0, 0, 0);
      first = false;
    }
    const gp_Pnt q = c.Value(t1);
    if (c.GetType() == GeomAbs_Circle) {
      const gp_Circ circ = c.Circle();
      const bool ccw = (circ.Axis().Direction().Z() > 0) != rev;
      add_polycurve_item(pc, ccw ? 4 : 2, q.X(), q.Y(), 0, circ.Location().X(), circ.Location().Y(), circ.Radius());
    } else if (c.GetType() == GeomAbs_Line) {
      add_polycurve_item(pc, 0, q.X(), q.Y(), 0, 0, 0, 0);
    } else {
      for (int k = 1; k <= 16; ++k) {
        const gp_Pnt s = c.Value(t0 + (t1 - t0) * k / 16);
        add_polycurve_item(pc, 0, s.X(), s.Y(), 0, 0, 0, 0);
      }
    }
  }
  return pc;
}

// The offset loops of the polygon at OpenCASCADE's distance d (positive
// outward), or none.
std::vector<PolyCurve*> occ_offset(const std::vector<gp_Pnt>& pts, double d) {
  std::vector<PolyCurve*> out;
  try {
    BRepBuilderAPI_MakePolygon poly;
    for (std::size_t i = 0; i < pts.size(); ++i)
      if (i == 0 || pts[i].Distance(pts[i - 1]) > 1e-9) poly.Add(pts[i]);
    poly.Close();
    if (!poly.IsDone()) return out;
    BRepOffsetAPI_MakeOffset mo(poly.Wire(), GeomAbs_Arc, Standard_False);
    mo.Perform(d);
    if (!mo.IsDone()) return out;
    for (TopExp_Explorer ex(mo.Shape(), TopAbs_WIRE); ex.More(); ex.Next()) {
      PolyCurve* pc = wire_to_polycurve(TopoDS::Wire(ex.Current()));
      if (pc && pc->first) out.push_back(pc);
      else free_polycurve(pc);
    }
  } catch (const Standard_Failure&) {
    for (PolyCurve* pc : out) free_polycurve(pc);
    out.clear();
  }
  return out;
}

}  // namespace

PolyCurve* new_polycurve() { return new (std::nothrow) PolyCurve{nullptr, nullptr, nullptr}; }

void free_polycurve(PolyCurve* pc) {
  while (pc) {
    for (PolyCurveItem* it = pc->first; it;) {
      PolyCurveItem* next = it->next;
      delete it;
      it = next;
    }
    free_polycurve(pc->offset);
    PolyCurve* more = pc->more;
    delete pc;
    pc = more;
  }
}

int add_polycurve_item(PolyCurve* pc, int kind, double x, double y, double z, double cx, double cy, double radius) {
  if (!pc) return -1;
  auto* it = new (std::nothrow) PolyCurveItem{static_cast<signed char>(kind), x, y, z, cx, cy, radius, nullptr, nullptr};
  if (!it) return -1;
  PolyCurveItem* last = last_item(pc);
  if (last) {
    last->next = it;
    it->prev = last;
  } else {
    pc->first = it;
  }
  return 0;
}

PolyCurve* copy_polycurve(const PolyCurve* pc) {
  if (!pc) return nullptr;
  PolyCurve* out = new_polycurve();
  if (!out) return nullptr;
  for (const PolyCurveItem* it = pc->first; it; it = it->next)
    if (add_polycurve_item(out, it->kind, it->x, it->y, it->z, it->cx, it->cy, it->radius) < 0) {
      free_polycurve(out);
      return nullptr;
    }
  return out;
}

int add_line_to_polycurve(PolyCurve* pc, int line, int mode) {
  int f = 0, l = 0;
  if (!pc || line < 1 || line > NLINE || get_line_pt_range(line, f, l) < 0 || l < f) return -1;
  auto add = [&](int p) { return add_polycurve_item(pc, 0, LINEXYZ[p][0], LINEXYZ[p][1], LINEXYZ[p][2], 0, 0, 0); };
  if (mode == -1) {
    for (int p = l - 1; p >= f; --p)
      if (add(p) < 0) return -1;
    return 0;
  }
  for (int p = mode == 1 ? f + 1 : f; p <= l; ++p)
    if (add(p) < 0) return -1;
  return 0;
}

int count_polycurve_items(const PolyCurve* pc) {
  int n = 0;
  for (const PolyCurveItem* it = pc ? pc->first : nullptr; it; it = it->next) ++n;
  return n;
}

void merge_polycurve_ends(PolyCurve* pc, int) {
  PolyCurveItem* last = last_item(pc);
  if (!last || last == pc->first) return;
  const PolyCurveItem* f = pc->first;
  if (std::hypot(last->x - f->x, last->y - f->y) < 1e-4) last->x = f->x, last->y = f->y, last->z = f->z;
}

double polycurve_signed_area(const PolyCurve* pc) { return pc ? signed_area2(polyline_points(pc)) : 0.0; }

void set_polycurve_orientation(PolyCurve* pc, int sense) {
  if (!pc || !pc->first) return;
  const double a = polycurve_signed_area(pc);
  if (a == 0 || (a > 0) == (sense > 0)) return;
  // Item i holds the piece from point i-1 to point i; reversed, the piece
  // from point i to point i-1 (the other sense for an arc) is held by the
  // item of point i-1.
  std::vector<PolyCurveItem*> items;
  for (PolyCurveItem* it = pc->first; it; it = it->next) items.push_back(it);
  const std::size_t n = items.size();
  std::vector<PolyCurveItem> pieces(n);
  for (std::size_t i = 0; i < n; ++i) pieces[i] = *items[i];
  for (std::size_t r = 0; r < n; ++r) {
    const PolyCurveItem& point = pieces[n - 1 - r];
    PolyCurveItem* it = items[r];
    it->x = point.x, it->y = point.y, it->z = point.z;
    if (r == 0) {
      it->kind = 0, it->cx = it->cy = it->radius = 0;
      continue;
    }
    const PolyCurveItem& piece = pieces[n - r];  // the piece that ended at the previous point
    it->kind = piece.kind == 2 ? 4 : piece.kind == 4 ? 2 : piece.kind;
    it->cx = piece.cx, it->cy = piece.cy, it->radius = piece.radius;
  }
}

void offset_polycurve(PolyCurve* pc, double distance, int) {
  if (!pc || !pc->first || distance == 0) return;
  const std::vector<gp_Pnt> pts = polyline_points(pc);
  const double area = signed_area2(pts);
  if (pts.size() < 3 || area == 0) return;
  // Right of travel is outside for a counter-clockwise loop.
  const bool grow = (distance > 0) == (area > 0);
  const double d = std::fabs(distance);
  std::vector<PolyCurve*> loops = occ_offset(pts, d);
  // Which sign grows depends on how the wire's face comes out: check.
  double total = 0;
  for (PolyCurve* l : loops) total += std::fabs(polycurve_signed_area(l));
  if (!loops.empty() && (total > std::fabs(area)) != grow) {
    for (PolyCurve* l : loops) free_polycurve(l);
    loops = occ_offset(pts, -d);
  }
  if (loops.empty()) return;
  for (std::size_t i = 0; i + 1 < loops.size(); ++i) loops[i]->more = loops[i + 1];
  free_polycurve(pc->offset);
  pc->offset = loops[0];
}

void remove_polycurve_self_cuts(PolyCurve*) {}

void split_polycurve_loops(PolyCurve* pc, PolyCurve** second) {
  *second = nullptr;
  if (!pc) return;
  *second = pc->more;
  pc->more = nullptr;
}

double calc_angle_2d(double y, double x) {
  if (std::fabs(x) < 1e-4) return y >= 0 ? PI / 2 : -PI / 2;
  return std::atan2(y, x);
}
