#include "support/value_answers.h"

#include <cstring>
#include <deque>

#include "app/kernel_entry.h"

namespace {

std::deque<ScriptedValues> g_values;
std::vector<std::string> g_titles;

int answer(const char* title, const char*, int count, int* ints, float* floats, char* texts, const int* types,
           int& result) {
  g_titles.emplace_back(title ? title : "");
  if (g_values.empty()) {
    result = 3;
    return 1;
  }
  ScriptedValues v = std::move(g_values.front());
  g_values.pop_front();
  result = v.answer;
  std::size_t ni = 0, nr = 0, nt = 0;
  for (int f = 0; f < count; ++f) {
    if (types[f] == 2 && texts && nt < v.texts.size()) {
      char* slot = texts + std::size_t(f) * 24;
      std::memset(slot, 0, 24);
      std::strncpy(slot, v.texts[nt++].c_str(), 23);
    }
    if (types[f] == 0 && ints && ni < v.ints.size()) ints[f] = v.ints[ni++];
    if (types[f] == 1 && floats && nr < v.reals.size()) floats[f] = v.reals[nr++];
  }
  return 1;
}

}  // namespace

namespace kvtest {

void script_value_answers(const std::vector<ScriptedValues>& answers) {
  g_values.insert(g_values.end(), answers.begin(), answers.end());
  VALUEDRIVER = answer;
}

const std::vector<std::string>& value_dialog_titles() { return g_titles; }

void clear_value_answers() {
  g_values.clear();
  g_titles.clear();
  if (VALUEDRIVER == answer) VALUEDRIVER = nullptr;
}

}  // namespace kvtest
