// Node appending and arc-length resampling of the surface mesh drivers.
#pragma once

// Appends a model node at p; status 0 with its index in node, or 2 (with
// the store's message) when the node table is full.
void ADDNODEMARK(const float* p, int& node, int& status);
// Appends a new node of the running paving pass at p with its (u, v) and
// an empty element list, NDMARK := mark when mark >= 0: status 0 with the
// node; 2 when the node store is full (nothing appended); 1 with message
// 103166 naming surface ns past the pass's 10,000 new nodes (the node
// stays, without (u, v) or list).
void ADDPAVENODE(const int& ns, const float* p, int& node, const float& u, const float& v, const int& mark,
                 int& status);
// The values at m + 1 equally spaced arc-length positions along the
// polyline of n points (vals per point); status 1 (out[0] = out[1] = 0)
// when n < 2, m < 1 or the polyline is 0.001 long or shorter.
void RESAMPLEPARM(const float (*pts)[3], const float* vals, const int& n, const int& m, float* out, int& status);

