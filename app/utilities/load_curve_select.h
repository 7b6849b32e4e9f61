// The list dialog over the load-curve store (see select_load_curves in
// base/questions.h).
#pragma once

namespace frame {
void select_load_curves(int& count, int* flags, const int& mode, const int& multiple);
}
