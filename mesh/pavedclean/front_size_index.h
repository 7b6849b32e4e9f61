// The local element size of the die-face paving loop without a pass over
// the whole front at every step: the front's segments by their midpoints
// in an octree whose cells carry the sums of the lengths and of their
// squares with the weighted centres, so that a far cell counts as one
// term of the inverse-distance mean.
#pragma once

#include <memory>

#include "mesh/paver_records.h"

class FrontSizeIndex {
 public:
  // The cube of the domain box (xmin, ymin, zmin, xmax, ymax, zmax).
  explicit FrontSizeIndex(const float* box);
  ~FrontSizeIndex();
  FrontSizeIndex(const FrontSizeIndex&) = delete;
  FrontSizeIndex& operator=(const FrontSizeIndex&) = delete;
  // By the segment's end nodes; the midpoint is taken from NODXYZ now.
  void add(const PaveFrontSegment& seg);
  void remove(const PaveFrontSegment& seg);
  int count() const;
  // The estimate of estimate_local_elem_size for seg against the indexed
  // segments; err 1 when there is none or none lies apart from seg.
  void estimate(const PaveFrontSegment& seg, float& size, int& err) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
