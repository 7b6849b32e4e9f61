// Projection of a node back onto its model surface after it was moved.
#pragma once

// Projects node n onto surface ns near its ring (unit tangents t1, t2 and
// normal of the ring; box umin, umax, vmin, vmax of the ring's parameters;
// ring, the mean ring distance). The surface point nearest to the node's
// position is searched from the box centre; it is taken when its (u, v)
// lies in the box widened by half its size and it lies within the ring
// distance of the node. On success the node's coordinates become that
// point, (u, v) are returned and ok is 1; else ok is 0 and nothing changes.
void PROJNODESURF(const int& ns, const int& n, const float* t1, const float* t2, const float* normal,
                  const float* box, float& u, float& v, int& ok, const float& ring);
