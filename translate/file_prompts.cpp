#include "translate/file_prompts.h"

#include <sys/stat.h>

#include <cstring>
#include <string>

#include "base/messages.h"
#include "base/questions.h"
#include "base/session.h"
#include "model/dbfile.h"
#include "model/kernel_units.h"

int FILEKIND = 0;

namespace {

std::FILE* g_channels[UNIT_LIMIT];
std::string g_channel_paths[UNIT_LIMIT];

bool exists(const std::string& path) {
  struct stat st {};
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The chosen path, or "" with message 100139 when it does not fit 1024
// characters.
bool chosen_path(std::string& path) {
  path.assign(FILEPATH, strnlen(FILEPATH, sizeof FILEPATH));
  while (!path.empty() && path.back() == ' ') path.pop_back();
  if (path.size() >= 1024) {
    print_msg(100139, "");
    return false;
  }
  return true;
}

std::string file_part(const std::string& path) {
  const auto cut = path.find_last_of("/\\");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

bool blank12(const std::string& name) {
  for (std::size_t i = 0; i < name.size() && i < 12; ++i)
    if (name[i] != ' ') return false;
  return true;
}

void open_input(const int& channel, int& mode, const int* kinds, int nkinds) {
  int known = -1;
  ISINLIST(FILEKIND, kinds, nkinds, known);
  std::string path;
  if (known != 1 || !chosen_path(path)) {
    mode = -1;
    return;
  }
  const std::string name = file_part(path);
  // Only the answer that is the word itself cancels: a file that merely
  // begins with "Stop" is opened like any other.
  if (blank12(name) || name == "Stop" || name == "stop") {
    mode = -1;
    return;
  }
  if (!exists(path)) {
    ring_bell();
    print_msg(103195, path.c_str());
    mode = -1;
    return;
  }
  mode = trans_channel_open(channel, path.c_str(), "rb") == 0 ? 1 : -1;
  if (mode < 0) {
    ring_bell();
    print_msg(103195, path.c_str());
  }
}

}  // namespace

void ISINLIST(const int& value, const int* list, const int& n, int& result) {
  result = -1;
  for (int i = 0; i < n; ++i)
    if (list[i] == value) result = 1;
}

std::FILE* trans_channel(int channel) {
  return channel >= 0 && channel < UNIT_LIMIT ? g_channels[channel] : nullptr;
}

const char* trans_channel_path(int channel) {
  return channel >= 0 && channel < UNIT_LIMIT ? g_channel_paths[channel].c_str() : "";
}

int trans_channel_open(int channel, const char* path, const char* how) {
  if (channel < 0 || channel >= UNIT_LIMIT || !path) return -1;
  trans_channel_close(channel);
  g_channels[channel] = std::fopen(path, how);
  if (g_channels[channel]) g_channel_paths[channel] = path;
  return g_channels[channel] ? 0 : -1;
}

void trans_channel_close(int channel) {
  if (channel < 0 || channel >= UNIT_LIMIT || !g_channels[channel]) return;
  std::fclose(g_channels[channel]);
  g_channels[channel] = nullptr;
  g_channel_paths[channel].clear();
}

void FEFILEOPEN(const int& channel, int& mode) {
  static const int kinds[] = {2, 9, 3, 6, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18};
  if (mode != 2) {
    open_input(channel, mode, kinds, int(sizeof kinds / sizeof kinds[0]));
    return;
  }
  std::string path;
  if (!chosen_path(path)) {
    mode = -1;
    return;
  }
  const std::string name = file_part(path);
  if (blank12(name) || name == "stop") {
    mode = -1;
    return;
  }
  if (exists(path)) {
    int answer = 2;
    char text[1025];
    std::snprintf(text, sizeof text, "%-1024s", name.c_str());
    const int number = 104159, length = 1024;
    ask_yes_no_msg_f(number, answer, text, length);
    if (answer == 2) {
      mode = -1;
      return;
    }
  }
  const bool text = channel == LUNWRK;
  if (trans_channel_open(channel, path.c_str(), text ? "w" : "wb") != 0) {
    ring_bell();
    print_msg(100503, path.c_str());
    mode = -1;
    return;
  }
  mode = 1;
  if (channel == LUNDB) {
    std::snprintf(DBPATH, sizeof DBPATH, "%s", path.c_str());
  }
}

void CADFILEOPEN(const int& channel, int& mode) {
  static const int kinds[] = {5, 101, 102, 103};
  open_input(channel, mode, kinds, 4);
}
