#include "dieface/nurbs/network_surfaces.h"

int make_blend_f0(NurbsCurve*) { return -1; }
int make_blend_f1(NurbsCurve*) { return -1; }
void orient_boundary_curves(NurbsCurve*, NurbsCurve*, NurbsCurve*, NurbsCurve*) {}
int make_blend_surf_v(const NurbsCurve*, const NurbsCurve*, NurbsSurface*) { return -1; }
int make_blend_surf_u(const NurbsCurve*, const NurbsCurve*, NurbsSurface*) { return -1; }
int make_corner_blend_surf(const double*, const double*, const double*, const double*, NurbsSurface*) { return -1; }
int build_gordon_surf(const DynArray*, const DynArray*, NurbsSurface*) { return -1; }
int build_coons_surf(const NurbsCurve*, const NurbsCurve*, const NurbsCurve*, const NurbsCurve*, NurbsSurface*) {
  return -1;
}
int surf_from_four_curves(NurbsCurve*, NurbsCurve*, NurbsCurve*, NurbsCurve*, NurbsSurface*) { return -1; }
