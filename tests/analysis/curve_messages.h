// Message numbers and arguments printed while a curve test runs, and the
// echoed lines (print_text_f).
#pragma once

#include <string>
#include <vector>

#include "base/messages.h"

namespace curvetest {

struct Printed {
  int number;
  std::string text;
};

inline std::vector<Printed>& printed() {
  static std::vector<Printed> log;
  return log;
}

inline void listen() {
  printed().clear();
  MSGSVC.print_msg = [](int n, const char* a) { printed().push_back({n, a ? a : ""}); };
  MSGSVC.print_text_f = [](const char* t, const int& len) { printed().push_back({0, std::string(t, std::size_t(len))}); };
  MSGSVC.ring_bell = [] {};
}

inline std::vector<int> numbers() {
  std::vector<int> out;
  for (const Printed& p : printed())
    if (p.number) out.push_back(p.number);
  return out;
}

}  // namespace curvetest
