// The scratch folder is shared by every running copy of the system, so
// each run keeps its files in a folder of its own there, "kvrun.<pid>.<tag>",
// created exclusively and open to its owner alone, and removed at exit. A
// run that ended without removing its folder (a crash) leaves it behind:
// the next start-up removes the folders of runs whose process is gone,
// never one of a running copy. A new file is created exclusively (never
// through an existing name or a symbolic link) and readable by its owner
// alone; the tags come from the system's random source, so other users
// cannot guess the names.
#include "model/scratch_files.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "base/session.h"
#include "model/file_chooser_rules.h"

namespace {

FILE* g_slots[TEMPFILE_SLOTS];
int g_count = 0;
unsigned g_tag = 0;
bool g_tag_drawn = false;
std::string g_run_dir;  // this run's folder with its trailing '/', empty while none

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

// The process id in the name of a run folder; 0 when the name is not one.
long run_folder_pid(const char* name) {
  long pid = 0;
  unsigned tag = 0;
  int end = 0;
  if (std::sscanf(name, "kvrun.%ld.%x%n", &pid, &tag, &end) != 2 || name[end] != '\0') return 0;
  return pid > 0 ? pid : 0;
}

bool process_gone(long pid) { return kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

// Removes the files of a run folder and the folder (never following a
// link; a folder of another user is not touched).
void remove_run_folder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return;
  struct stat st {};
  if (fstat(fd, &st) != 0 || st.st_uid != geteuid()) {
    close(fd);
    return;
  }
  DIR* dir = fdopendir(fd);
  if (!dir) {
    close(fd);
    return;
  }
  while (const dirent* e = readdir(dir))
    if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
      unlinkat(fd, e->d_name, 0);
  closedir(dir);
  rmdir(folder.c_str());
}

// The folders of runs whose process is gone.
void remove_dead_runs(const std::string& scratch) {
  DIR* dir = opendir(scratch.c_str());
  if (!dir) return;
  while (const dirent* e = readdir(dir)) {
    const long pid = run_folder_pid(e->d_name);
    if (pid == 0 || pid == static_cast<long>(getpid()) || !process_gone(pid)) continue;
    const std::string folder = scratch + e->d_name;
    struct stat st {};
    if (lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) remove_run_folder(folder);
  }
  closedir(dir);
}

// This run's folder, made on first use (after the folders of ended runs
// are removed); false when it cannot be made.
bool ensure_run_folder() {
  if (!g_run_dir.empty()) return true;
  char scratch[1024];
  get_scratch_dir(scratch);
  remove_dead_runs(scratch);
  for (int attempt = 0; attempt < 16; ++attempt) {
    char name[64];
    std::snprintf(name, sizeof name, "kvrun.%ld.%08x", static_cast<long>(getpid()), draw_tag());
    const std::string folder = std::string(scratch) + name;
    if (mkdir(folder.c_str(), 0700) == 0) {
      chmod(folder.c_str(), 0700);  // whatever the file mode mask
      g_run_dir = folder + "/";
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

}  // namespace

void temp_file_name(int slot, char* buffer) {
  char tail[64];
  std::snprintf(tail, sizeof tail, "kv%x[%d]", g_tag, slot);
  std::string name = g_run_dir + tail;
  if (name.size() > 1023) name.resize(1023);
  std::memcpy(buffer, name.c_str(), name.size() + 1);
}

const char* temp_run_folder() { return g_run_dir.c_str(); }

int temp_file_count() { return g_count; }
unsigned temp_file_tag() { return g_tag; }

void init_temp_files() {
  for (FILE*& f : g_slots) f = nullptr;
  g_count = 0;
  g_tag = draw_tag();
  g_tag_drawn = true;
  ensure_run_folder();
  clear_scratch_dir();
}

FILE* open_temp_file() {
  if (!g_tag_drawn) init_temp_files();
  if (g_count >= TEMPFILE_SLOTS || !ensure_run_folder()) return nullptr;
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
  if (!g_run_dir.empty()) {
    g_run_dir.pop_back();
    remove_run_folder(g_run_dir);
    g_run_dir.clear();
  }
}
