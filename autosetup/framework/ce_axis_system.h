// Local coordinate systems of the auto-setup module: an origin and three
// axes in global components, with flag bits saying whether the origin (1)
// or the axes (2) differ from the global ones, so that conversions with the
// global system do no arithmetic.
#pragma once

#include <cstdint>

#include "autosetup/framework/ce_values.h"

struct CeAxisSystem {
  std::uint8_t flags = 0;
  CePoint3d origin;
  CeVector3d x_axis{1, 0, 0};
  CeVector3d y_axis{0, 1, 0};
  CeVector3d z_axis{0, 0, 1};
};

void update_axis_system_flags(CeAxisSystem& s);
// From x and y directions: a missing one (zero) is made from the other;
// two given ones are only normalised; z = x cross y.
CeAxisSystem init_axis_system_from_xy_axes(const CeVector3d& x, const CeVector3d& y, const CePoint3d& origin);
void rotate_vec_to_global(const CeAxisSystem& s, CeVector3d& v);
void rotate_vec_to_local(const CeAxisSystem& s, CeVector3d& v);
void move_point_to_global(const CeAxisSystem& s, CePoint3d& p);
void move_point_to_local(const CeAxisSystem& s, CePoint3d& p);

CeVector3d cross3d(const CeVector3d& a, const CeVector3d& b);
double dot3d(const CeVector3d& a, const CeVector3d& b);
