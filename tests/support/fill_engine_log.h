// Recording fill engines for the inner boundary fill dialog's tests: each
// call is logged as "<type> <arguments>", and, when the test asks for it,
// the engine adds new elements to the part with the given node counts,
// their words 7 and 8 set to 77 and 88, as a fill kernel that left corner
// tags behind would. The engine answers `result`.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "app/dieface/inner_fill_form.h"
#include "model/nodes_elements.h"
#include "model/store.h"

namespace kvtest {

struct FillEngineLog {
  std::vector<std::string> calls;
  std::vector<int> new_elems;  // node counts of the elements each call adds
  int result = 1;
};

inline FillEngineLog& fill_engine_log() {
  static FillEngineLog log;
  return log;
}

inline int fill_engine_call(const char* text, int part) {
  FillEngineLog& log = fill_engine_log();
  log.calls.emplace_back(text);
  for (int n : log.new_elems) {
    int nodes[8] = {};
    for (int k = 0; k < n; ++k) {
      const float xyz[3] = {100.0f + float(NNODE), 5.0f * float(k), 1.0f};
      nodes[k] = add_node(xyz);
    }
    const int e = add_elem(part, n, nodes);
    if (e > 0 && n <= 4) {
      ELEMREC[e][6] = 77;
      ELEMREC[e][7] = 88;
    }
  }
  return log.result;
}

inline int logged_auto(int part, int surf, int tan) {
  char t[64];
  std::snprintf(t, sizeof t, "auto %d %d %d", part, surf, tan);
  return fill_engine_call(t, part);
}
inline int logged_hole(int part, int ref, int surf, int tan) {
  char t[64];
  std::snprintf(t, sizeof t, "hole %d %d %d %d", part, ref, surf, tan);
  return fill_engine_call(t, part);
}
inline int logged_curve(int part, int ref, int surf, int tan) {
  char t[64];
  std::snprintf(t, sizeof t, "curve %d %d %d %d", part, ref, surf, tan);
  return fill_engine_call(t, part);
}
inline int logged_poly(int part, int surf) {
  char t[64];
  std::snprintf(t, sizeof t, "poly %d %d", part, surf);
  return fill_engine_call(t, part);
}

// Puts the recording engines into the dialog's engine table (a fresh log).
inline void install_logged_fill_engines() {
  fill_engine_log() = FillEngineLog{};
  INNERFILLENGINES = {logged_auto, logged_hole, logged_curve, logged_poly};
}

}  // namespace kvtest
