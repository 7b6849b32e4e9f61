#include "edit/kernel_messages.h"

#include <cstring>

#include "base/messages.h"

namespace {
std::vector<KernelMsg> g_log;
int g_bells = 0;
constexpr std::size_t LOG_LIMIT = 10000;  // oldest half dropped beyond this
}  // namespace

void kernel_msg(int number, const char* argument) {
  std::string arg = argument ? argument : "";
  while (!arg.empty() && arg.back() == ' ') arg.pop_back();
  std::vector<char> text(arg.begin(), arg.end());
  text.push_back(0);
  print_msg_f(number, text.data(), int(arg.size()));
  if (g_log.size() >= LOG_LIMIT) g_log.erase(g_log.begin(), g_log.begin() + LOG_LIMIT / 2);
  g_log.push_back({number, arg});
}

void kernel_bell() {
  ring_bell();
  ++g_bells;
}

const std::vector<KernelMsg>& kernel_msg_log() { return g_log; }
int kernel_bell_count() { return g_bells; }

void clear_kernel_msg_log() {
  g_log.clear();
  g_bells = 0;
}

bool kernel_msg_shown(int number) {
  for (const KernelMsg& m : g_log)
    if (m.number == number) return true;
  return false;
}
