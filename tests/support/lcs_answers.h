// Answers of the coordinate-system definition for tests (through the
// question service's define_lcs and ask_accept_lcs slots): the global system,
// accepted.
#pragma once

#include <cstring>

namespace kvtest {

inline void accept_global_lcs(float* origin, float* axes, int& state) {
  const float f[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  std::memset(origin, 0, 3 * sizeof(float));
  std::memcpy(axes, f, sizeof f);
  state = 1;
}
inline void accept_lcs(int& answer) { answer = 1; }

}  // namespace kvtest
