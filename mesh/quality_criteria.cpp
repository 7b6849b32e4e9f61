// The paving mesh driver's quality criteria: the defaults of each sizing
// mode and the limits derived from them.
#include "mesh/quality_criteria.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/messages.h"
#include "base/questions.h"
#include "mesh/pave_driver_records.h"

float QCRIT[10];
float QLIMIT[10];

namespace {

float cos_deg(float a) { return std::cos(a * 3.1415927f / 180.0f); }

}  // namespace

void fill_quality_criteria() {
  static const float uniform[10] = {10, 5, 25, 155, 30, 150, 0, 0, 0.5f, 5};
  static const float adaptive[10] = {15, 15, 5, 150, 30, 150, 0, 0, 0.5f, 2};
  std::copy(uniform, uniform + 10, QCRIT);
  if (ADAPTSIZE == 1) std::copy(adaptive, adaptive + 10, QCRIT);
  QCRIT[6] = smin, QCRIT[7] = sizemax;
}

void derive_quality_limits() {
  QLIMIT[0] = cos_deg(QCRIT[0]);
  QLIMIT[1] = QCRIT[1];
  for (int k = 2; k <= 5; ++k) QLIMIT[k] = cos_deg(QCRIT[k]);
  if (ADAPTSIZE == 1) {
    QLIMIT[6] = 0.5f * smin, QLIMIT[7] = 1.3f * sizemax;
  } else {
    QLIMIT[6] = QCRIT[6], QLIMIT[7] = QCRIT[7];
  }
  float a = std::min(QCRIT[2] * 0.5f, QCRIT[9]);
  if (ADAPTSIZE == 1) a = std::min(a, 2.0f);
  QCRIT[9] = a;
  QLIMIT[9] = cos_deg(a);
}

void QUALCRITPAGE(float* limit, float* crit, int& answer) {
  static const char* const labels[8] = {"WARPAGE",
                                        "ASPECT RATIO",
                                        "MIN INT. ANGLE (TRI)",
                                        "MAX INT. ANGLE (TRI)",
                                        "MIN INT. ANGLE (QUAD)",
                                        "MAX INT. ANGLE (QUAD)",
                                        "MIN ELEMENT SIZE",
                                        "MAX ELEMENT SIZE"};
  char title[28], text[8][36];
  std::memset(title, ' ', sizeof title);
  std::memcpy(title, "MESH QUALITY CRITERIA", 21);
  const int rows = ADAPTSIZE == 1 ? 6 : 8;
  float values[8];
  for (int r = 0; r < rows; ++r) {
    std::memset(text[r], ' ', sizeof text[r]);
    std::memcpy(text[r], labels[r], std::strlen(labels[r]));
    values[r] = crit[r];
  }
  print_msg(103173, "");
  edit_real_table(title, text[0], rows, values, answer);
  if (answer == 0) return;
  answer = 1;
  std::copy(values, values + rows, crit);
  // The derivation works on the records of the run.
  if (crit != QCRIT) std::copy(crit, crit + 10, QCRIT);
  derive_quality_limits();
  if (limit != QLIMIT) std::copy(QLIMIT, QLIMIT + 10, limit);
}
