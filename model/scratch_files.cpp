// The scratch folder is shared by every running copy of the system, so the
// table never clears it: each run touches only the files it created. A new
// file is created exclusively (never through an existing name or a symbolic
// link) and readable by its owner alone; the run tag comes from the
// system's random source, so other users cannot guess the names.
#include "model/scratch_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <random>
#include <string>
#include <unistd.h>

#include "base/session.h"

namespace {

FILE* g_slots[TEMPFILE_SLOTS];
int g_count = 0;
unsigned g_tag = 0;
bool g_tag_drawn = false;

unsigned draw_tag() {
  try {
    std::random_device rd;
    unsigned t = rd();
    if (t != 0) return t;
  } catch (...) {
  }
  std::seed_seq seq{static_cast<unsigned>(getpid()), static_cast<unsigned>(time(nullptr))};
  std::mt19937 gen(seq);
  return gen() | 1u;
}

}  // namespace

void temp_file_name(int slot, char* buffer) {
  char folder[1024];
  get_scratch_dir(folder);
  char tail[64];
  std::snprintf(tail, sizeof tail, "kv%x[%d]", g_tag, slot);
  std::string name = std::string(folder) + tail;
  if (name.size() > 1023) name.resize(1023);
  std::memcpy(buffer, name.c_str(), name.size() + 1);
}

int temp_file_count() { return g_count; }
unsigned temp_file_tag() { return g_tag; }

void init_temp_files() {
  for (FILE*& f : g_slots) f = nullptr;
  g_count = 0;
  g_tag = draw_tag();
  g_tag_drawn = true;
}

FILE* open_temp_file() {
  if (!g_tag_drawn) init_temp_files();
  if (g_count >= TEMPFILE_SLOTS) return nullptr;
  char name[1024];
  for (int slot = 0; slot < TEMPFILE_SLOTS; ++slot) {
    if (g_slots[slot]) continue;
    temp_file_name(slot, name);
    int fd = open(name, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;  // a stray file holds this name
      return nullptr;
    }
    FILE* f = fdopen(fd, "w+b");
    if (!f) {
      close(fd);
      std::remove(name);
      return nullptr;
    }
    g_slots[slot] = f;
    ++g_count;
    return f;
  }
  return nullptr;
}

void close_temp_file(FILE* file) {
  if (!file) return;
  int slot = -1;
  if (g_count >= 1) {
    for (int i = 0; i < TEMPFILE_SLOTS; ++i)
      if (g_slots[i] == file) {
        slot = i;
        break;
      }
  }
  std::fclose(file);
  if (slot < 0) return;
  char name[1024];
  temp_file_name(slot, name);
  std::remove(name);
  g_slots[slot] = nullptr;
  --g_count;
}

void remove_temp_files() {
  if (g_count >= 1) {
    char name[1024];
    for (int i = 0; i < TEMPFILE_SLOTS; ++i) {
      if (!g_slots[i]) continue;
      std::fclose(g_slots[i]);
      temp_file_name(i, name);
      std::remove(name);
      g_slots[i] = nullptr;
    }
  }
  g_count = 0;
}
