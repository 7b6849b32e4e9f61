// Geometry values of the auto-setup module: plain points and vectors in
// two and three dimensions and the rigid transform a tool's move gives.
#pragma once

struct CePoint2d {
  double x = 0, y = 0;
};
struct CeVector2d {
  double x = 0, y = 0;
};
struct CePoint3d {
  double x = 0, y = 0, z = 0;
};
struct CeVector3d {
  double x = 0, y = 0, z = 0;
};

// p' = scale * (m p) + t.
struct CeTransform {
  double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  CeVector3d t;
  double scale = 1;
};

CePoint3d apply_transform(const CeTransform& tf, const CePoint3d& p);
