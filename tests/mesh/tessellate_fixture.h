// The plane x = 10u, y = 10v as the current surface for the tests of the
// grid tessellation, with an empty node store numbered from 101.
#pragma once

#include <gtest/gtest.h>

#include "geometry/surf_fixture.h"
#include "model/store.h"

namespace tess_fixture {

struct Plane {
  int s = 0;
  SurfNet net = nullptr;
  Plane() {
    surf_fixture::reset_store();
    s = surf_fixture::store_square_plane(10);
    LOADCURSURF(s);
    int err = 0;
    input_nurbs_surface_control(s, CURSURF.n, CURSURF.m, &net, err);
    EXPECT_EQ(err, 0);
    NNODE = MAXNID = 100;
    NODECAP = NODE_SLOTS;
  }
  ~Plane() { free_nurbs_surface_control(CURSURF.n, CURSURF.m, &net); }
  Plane(const Plane&) = delete;
  Plane& operator=(const Plane&) = delete;
};

}  // namespace tess_fixture
