#include "analysis/toolsetup/mesh_control.h"

#include <cmath>
#include <cstring>

#include "edit/kernel_neighbours.h"
#include "model/kernel_params.h"

int MESHBIAS = 0;
float MESHBIASRATIO = 0.0f;
int MESH1DTYPE = 0;
int MESH1DMETHOD = 0;

namespace {
bool same(const char* a, const char* b) { return a && std::strcmp(a, b) == 0; }
}  // namespace

void load_mesh_control_defaults() {
  MESH2DTYPE = KPARAM.mesh_tri == 1 ? 1 : 0;
  MESH1DTYPE = KPARAM.line_elem_type;
  MESH1DMETHOD = KPARAM.line_mesh_method == 1 ? 1 : 0;
}

float shown_bias_ratio(float ratio) {
  const float r = float(std::round(double(ratio) * 1000.0) / 1000.0);
  return r < MESHBIAS_MIN || r > MESHBIAS_MAX ? 1.0f : r;
}

int bias_label_x(double value) { return int((value - 0.625) * 142.0 / 0.975 + 20.0); }

int bias_kind_of(const char* label) {
  if (same(label, "No Bias Mesh")) return 0;
  return same(label, "Edge Bias Mesh") ? 1 : 2;
}

int elem2d_kind_of(const char* label) { return same(label, "Quadrangle") || same(label, "Quadrilateral") ? 0 : 1; }

int elem1d_kind_of(const char* label) {
  if (same(label, "Beam")) return 0;
  return same(label, "Rod") ? 1 : 2;
}

int mesh1d_method_of(const char* label) { return same(label, "NUMBER") ? 0 : 1; }
