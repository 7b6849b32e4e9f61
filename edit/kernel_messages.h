// Messages and the bell of the mesh editing kernel. Every numbered message
// the kernel shows goes through here, so that the last messages of an
// operation can be looked at afterwards (by the operation that called a
// kernel, and by the tests).
#pragma once

#include <string>
#include <vector>

struct KernelMsg {
  int number;
  std::string argument;  // trailing blanks trimmed
};

// Shows numbered message `number` with the argument text (print_msg_f) and
// records it.
void kernel_msg(int number, const char* argument = "");
// Rings the bell (ring_bell) and counts it.
void kernel_bell();

const std::vector<KernelMsg>& kernel_msg_log();
int kernel_bell_count();
void clear_kernel_msg_log();
// 1 when message `number` was shown since the last clear.
bool kernel_msg_shown(int number);
