// The boundary polygon of the untrimmed parameter range of a surface.
#pragma once

#include <array>
#include <vector>

// The four sides of the parameter range of surface s (made current),
// sampled with 26..199 points from the control-point counts, sides shorter
// than 0.01 in model space left out: model points, u and v. Closed (the
// first point repeated) when any side is kept.
void SURFRANGEBDY(const int& s, std::vector<std::array<float, 3>>& pts, std::vector<float>& u,
                  std::vector<float>& v);
