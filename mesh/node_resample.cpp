#include "mesh/node_resample.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "base/messages.h"
#include "mesh/element_appenders.h"
#include "mesh/paver_work.h"
#include "mesh/paving/node_services.h"
#include "model/nodes_elements.h"

void ADDNODEMARK(const float* p, int& node, int& status) {
  node = add_node(p);
  status = node < 0 ? 2 : 0;
}

void ADDPAVENODE(const int& ns, const float* p, int& node, const float& u, const float& v, const int& mark,
                 int& status) {
  ADDNODE(p[0], p[1], p[2], node, status);
  if (status) return;
  const int k = node - NUMN0;
  if (k > PAVE_NEW_CAP) {
    char text[81];
    std::snprintf(text, sizeof text, "%6d", ns);
    print_msg(103166, text);
    status = 1;
    return;
  }
  int st = 0;
  SETNODEUV(node, u, v, st);
  if (k >= 1) NODEELS[k][0] = 0;
  if (mark >= 0) NDMARK[node] = mark;
}

void RESAMPLEPARM(const float (*pts)[3], const float* vals, const int& n, const int& m, float* out, int& status) {
  if (n < 2 || m < 1) {
    out[0] = out[1] = 0;
    status = 1;
    return;
  }
  if (m == 1) {
    status = 0;
    out[0] = vals[0];
    out[1] = vals[n - 1];
    return;
  }
  out[0] = out[1] = 0;
  std::vector<float> d(n);
  float total = 0;
  for (int i = 0; i + 1 < n; ++i) {
    float dx = pts[i + 1][0] - pts[i][0], dy = pts[i + 1][1] - pts[i][1], dz = pts[i + 1][2] - pts[i][2];
    d[i] = std::sqrt(dx * dx + dy * dy + dz * dz);
    total += d[i];
  }
  if (total <= 0.001f) {
    status = 1;
    return;
  }
  status = 0;
  const float h = total / m;
  out[0] = vals[0];
  int k = 1;
  float a0 = 0;
  for (int i = 0; i + 1 < n && k <= m; ++i) {
    const float a1 = a0 + d[i];
    while (k <= m) {
      const float t = h * k;
      if (t > a1) break;
      const float tau = d[i] > 0.001f ? (t - a0) / d[i] : 1.0f;
      out[k++] = vals[i] + tau * (vals[i + 1] - vals[i]);
    }
    a0 = a1;
  }
  out[m] = vals[n - 1];
}
