// Scripted answers of the kernel's value dialog (ask_values_f) for tests
// without a display: each answer gives the result and the integer and real
// values written back, first in, first out. While answers are queued the
// frame's VALUEDRIVER takes them; an empty queue answers as a cancel
// (result 3) without a dialog. The titles asked are kept.
#pragma once

#include <string>
#include <vector>

struct ScriptedValues {
  int answer;
  std::vector<int> ints;
  std::vector<float> reals;
  std::vector<std::string> texts = {};  // text fields (24 characters each, 23 used)
};

namespace kvtest {
void script_value_answers(const std::vector<ScriptedValues>& answers);
// Titles of the value dialogs asked since the last clear, in order.
const std::vector<std::string>& value_dialog_titles();
// Empties the queue and the titles and takes the driver out.
void clear_value_answers();
}  // namespace kvtest

using kvtest::script_value_answers;
