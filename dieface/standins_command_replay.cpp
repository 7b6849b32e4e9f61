// Stand-in for the command replay of surface editing until it is built: a
// queue of the words of the command string.
#include "dieface/command_replay.h"

#include <cstdio>
#include <deque>
#include <sstream>
#include <string>

namespace {
bool g_replaying = false;
std::deque<std::string> g_words;
}  // namespace

int replaying_commands() { return g_replaying ? 1 : 0; }

int next_command_word(char* buffer) {
  if (g_words.empty()) {
    buffer[0] = 0;
    return 0;
  }
  std::snprintf(buffer, 1024, "%s", g_words.front().c_str());
  g_words.pop_front();
  return 1;
}

void replay_command_string(const char* text) {
  g_words.clear();
  g_replaying = text != nullptr;
  if (!text) return;
  std::istringstream in(text);
  for (std::string w; in >> w;) g_words.push_back(w);
}
