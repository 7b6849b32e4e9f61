// Material values read from the material records: the forming-limit curve,
// the hardening exponent n, the anisotropy r and the Keeler FLD0.
#include "analysis/deck_writer.h"
#include "model/db_tables.h"

namespace {
bool in_range(int m) { return m >= 1 && m <= NMAT && m <= MAT_MAX; }
float word(int m, int w) { return MATTAB.parm[m][w - 1]; }
}  // namespace

int get_mat_fld_curve(int m) {
  if (!in_range(m)) return 0;
  switch (MATTAB.type[m]) {
    // The card pages keep the curve of these types in W99 (the elastic type
    // too: its W5 is written back as 0 by the page's sweep).
    case 1: case 12: case 103: case 113: case 122: case 123: case 125: case 133:
      return static_cast<int>(word(m, 99));
    case 18: case 64: return static_cast<int>(word(m, 10));
    case 24: return static_cast<int>(word(m, 28));
    case 36: return static_cast<int>(word(m, 21));
    case 37: case 39: return static_cast<int>(word(m, 8));
    default: return 0;
  }
}

float get_mat_hardening_n(int m) {
  if (!in_range(m)) return 0.0f;
  float n = 0.23f;
  // Types 37 and 39 take n from their hardening curve; until the curve
  // fit is built they keep the default.
  if (MATTAB.type[m] == 18) n = word(m, 5);
  else if (MATTAB.type[m] == 36) n = word(m, 6);
  return n > 1e-7f ? n : 0.23f;
}

float get_mat_r_value(int m) {
  if (!in_range(m)) return 0.0f;
  if (MATTAB.type[m] == 36) return (word(m, 8) + 2 * word(m, 9) + word(m, 10)) / 4;
  if (MATTAB.type[m] == 37 || MATTAB.type[m] == 39) return word(m, 6);
  return 1.0f;
}

float compute_fld0(float n, float thickness_mm) {
  const float t = thickness_mm / 25.4f;
  if (t < 0.1f) return (359.0f * t + 23.3f) * n / 21.0f;
  if (t <= 0.21f) return ((525.0f - 1250.0f * t) * t + 20.0f) * n / 21.0f;
  return 75.125f * n / 21.0f;
}
