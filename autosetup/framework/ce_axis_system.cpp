// Local coordinate systems of the auto-setup module.
#include "autosetup/framework/ce_axis_system.h"

#include <cmath>

namespace {

double len2(const CeVector3d& v) { return dot3d(v, v); }

CeVector3d normalized(const CeVector3d& v) {
  const double l = std::sqrt(len2(v));
  return l > 1e-12 ? CeVector3d{v.x / l, v.y / l, v.z / l} : v;
}

CeVector3d minus(const CeVector3d& a, const CeVector3d& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

CeVector3d combine(const CeAxisSystem& s, double a, double b, double c) {
  return {a * s.x_axis.x + b * s.y_axis.x + c * s.z_axis.x, a * s.x_axis.y + b * s.y_axis.y + c * s.z_axis.y,
          a * s.x_axis.z + b * s.y_axis.z + c * s.z_axis.z};
}

}  // namespace

CeVector3d cross3d(const CeVector3d& a, const CeVector3d& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double dot3d(const CeVector3d& a, const CeVector3d& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

void update_axis_system_flags(CeAxisSystem& s) {
  s.flags = 0;
  const CeVector3d o{s.origin.x, s.origin.y, s.origin.z};
  if (len2(o) > 1e-16 * 1e-16) s.flags |= 1;
  if (len2(minus(s.x_axis, {1, 0, 0})) > 1e-24 || len2(minus(s.y_axis, {0, 1, 0})) > 1e-24) s.flags |= 2;
}

CeAxisSystem init_axis_system_from_xy_axes(const CeVector3d& x, const CeVector3d& y, const CePoint3d& origin) {
  CeAxisSystem s;
  s.origin = origin;
  s.x_axis = normalized(x);
  s.y_axis = normalized(y);
  const bool no_x = len2(s.x_axis) <= 1e-24, no_y = len2(s.y_axis) <= 1e-24;
  if (no_x && no_y) {
    s.x_axis = {1, 0, 0};
    s.y_axis = {0, 1, 0};
  } else if (no_x) {
    const CeVector3d h = std::fabs(s.y_axis.y) > 0.7 ? CeVector3d{0, 0, 1} : CeVector3d{0, 1, 0};
    s.x_axis = normalized(cross3d(s.y_axis, h));
  } else if (no_y) {
    const CeVector3d h = std::fabs(s.x_axis.x) > 0.7 ? CeVector3d{0, 0, 1} : CeVector3d{1, 0, 0};
    s.y_axis = normalized(cross3d(h, s.x_axis));
  }
  s.z_axis = cross3d(s.x_axis, s.y_axis);
  update_axis_system_flags(s);
  return s;
}

void rotate_vec_to_global(const CeAxisSystem& s, CeVector3d& v) {
  if (s.flags & 2) v = combine(s, v.x, v.y, v.z);
}

void rotate_vec_to_local(const CeAxisSystem& s, CeVector3d& v) {
  if (s.flags & 2) v = {dot3d(s.x_axis, v), dot3d(s.y_axis, v), dot3d(s.z_axis, v)};
}

void move_point_to_global(const CeAxisSystem& s, CePoint3d& p) {
  if (s.flags & 2) {
    const CeVector3d g = combine(s, p.x, p.y, p.z);
    p = {g.x, g.y, g.z};
  }
  if (s.flags & 1) p = {p.x + s.origin.x, p.y + s.origin.y, p.z + s.origin.z};
}

void move_point_to_local(const CeAxisSystem& s, CePoint3d& p) {
  if (s.flags & 1) p = {p.x - s.origin.x, p.y - s.origin.y, p.z - s.origin.z};
  if (s.flags & 2) {
    const CeVector3d v{p.x, p.y, p.z};
    p = {dot3d(s.x_axis, v), dot3d(s.y_axis, v), dot3d(s.z_axis, v)};
  }
}
