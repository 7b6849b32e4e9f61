#include "translate/cad_bridge.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/messages.h"
#include "base/questions.h"
#include "model/dbfile.h"
#include "model/scratch_files.h"
#include "model/store.h"
#include "translate/lin_transfer.h"

extern char** environ;

namespace {

struct Kind {
  const char* name;     // in messages
  const char* env;      // folder of the program
  const char* program;  // without extension
};

const Kind* kind_info(int kind) {
  static const Kind kinds[] = {
      {"ACIS", "TRANS_PATH_ACIS", "tssat"},   {"CATIA4", "TRANS_PATH_ACIS", "tscat4"},
      {"CATIA5", "TRANS_PATH_ACIS", "tscat5"}, {"STEP", "TRANS_PATH_ACIS", "tsstep"},
      {"PROE", "TRANS_PATH_ACIS", "tsproe"},  {"UG", "TRANS_PATH_UG", "ugtrans"},
  };
  return kind >= 2 && kind <= 7 ? &kinds[kind - 2] : nullptr;
}

bool exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }
bool readable(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "r");
  if (f) std::fclose(f);
  return f != nullptr;
}

void msg(int number, const std::string& argument = "") { print_msg(number, argument.c_str()); }

bool ask(const char* question) {
  int answer = 2;
  ask_yes_no_always(answer, question, int(std::strlen(question)));
  return answer == 1;
}

// A folder of its own for the scratch files of one translator run.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string base = get_temp_env_dir();
    if (base.empty()) {
      if (!temp_run_folder()[0]) init_temp_files();
      base = strip_trailing_seps(temp_run_folder());
    }
    std::string pattern = base + "/kvtrans.XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (mkdtemp(buf.data())) dir_ = buf.data();
  }
  ~ScratchFolder() {
    if (!dir_.empty() && !keep_) rmdir(dir_.c_str());
  }
  bool ok() const { return !dir_.empty(); }
  const std::string& dir() const { return dir_; }
  void keep() { keep_ = true; }

 private:
  std::string dir_;
  bool keep_ = false;
};

// Whether a file of that name can be made (made, closed and removed).
bool can_create(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (!f) return false;
  std::fclose(f);
  std::remove(path.c_str());
  return true;
}

// Reads the translator's line-data file into the model and reports.
int import_result(const std::string& lin, const std::string& base) {
  if (exists(lin)) {
    const int r = import_lin_file(lin.c_str());
    std::remove(lin.c_str());
    if (r >= 0) {
      msg(100128, base);
      return 1;
    }
  }
  msg(103605, base);
  return 0;
}

int entry(int ok, int& status) {
  status = ok ? 0 : -1;
  return ok ? 1 : 0;
}

}  // namespace

std::string strip_trailing_seps(std::string path) {
  while (!path.empty() && (path.back() == '/' || path.back() == '\\')) path.pop_back();
  return path;
}

std::string path_base_name(const std::string& path) {
  const std::size_t at = path.find_last_of("/\\");
  return at == std::string::npos ? path : path.substr(at + 1);
}

std::string get_temp_env_dir() {
  const char* t = std::getenv("TEMP");
  return t ? strip_trailing_seps(t) : std::string();
}

std::string make_translator_scratch(const std::string& folder, int kind) {
  static const char* ext[] = {"", ".lin", ".sat", ".model", ".CATPart", ".stp", ".prt", ".prt", ".cfg"};
  return folder + "/~kstrv__" + (kind >= 1 && kind <= 8 ? ext[kind] : "");
}

int find_translator(std::string& path, int kind) {
  const Kind* k = kind_info(kind);
  const char* folder = k ? std::getenv(k->env) : nullptr;
  if (k && folder && *folder && std::strlen(folder) < 1024) {
    const std::string base = strip_trailing_seps(folder) + "/" + k->program;
    if (readable(base + ".bat")) {
      path = base + ".bat";
      return 1;
    }
    for (const char* ext : {".exe", ""}) {
      if (exists(base + ext)) {
        path = base + ext;
        return 1;
      }
    }
  }
  msg(103606, k ? k->name : "");
  return 0;
}

int get_input_file(std::string& path) {
  path = FILEPATH;
  if (path.empty() || !readable(path)) {
    msg(103599);
    return 0;
  }
  return 1;
}

int run_and_wait(const std::vector<std::string>& args) {
  if (args.empty()) return 0;
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return 0;
  int st = 0;
  while (waitpid(pid, &st, 0) < 0 && errno == EINTR) {
  }
  return 1;
}

int import_by_translator(int kind) {
  std::string program, input;
  if (!find_translator(program, kind) || !get_input_file(input)) return 0;
  ScratchFolder scratch;
  const std::string lin = make_translator_scratch(scratch.dir(), 1);
  if (!scratch.ok() || !can_create(lin)) {
    msg(103602);
    return 0;
  }
  const std::string base = path_base_name(input);
  msg(103604, base);
  run_and_wait({program, "-rl", input, lin});
  return import_result(lin, base);
}

int import_by_ug() {
  std::string program, input;
  if (!find_translator(program, TRANS_UG) || !get_input_file(input)) return 0;
  ScratchFolder scratch;
  const std::string lin = make_translator_scratch(scratch.dir(), 1);
  const std::string cfg = make_translator_scratch(scratch.dir(), 8);
  if (!scratch.ok() || !can_create(lin) || !can_create(cfg)) {
    msg(103602);
    return 0;
  }
  const std::string base = path_base_name(input);
  msg(103604, base);
  run_and_wait({program, "-c", input, cfg});
  if (!exists(cfg)) {
    msg(103605, base);
    return 0;
  }
  if (select_categories(cfg.c_str()) != 1) {
    scratch.keep();  // the category file stays for a later look
    msg(103605, base);
    return 0;
  }
  run_and_wait({program, "-r", input, lin, "-c", cfg});
  std::remove(cfg.c_str());
  return import_result(lin, base);
}

namespace {

// The export common to all kinds: out_kind is the scratch kind of the
// translator's output; the command line comes from `command`.
template <typename Command>
int export_common(int kind, int out_kind, Command command) {
  if (NLINE <= 0 && NSURF <= 0) {
    msg(103817);
    return 0;
  }
  std::string program;
  if (!find_translator(program, kind)) return 0;
  const std::string output = FILEPATH;
  if (exists(output) && !ask("File already exists, overwrite it ?")) return 0;
  if (output.empty() || !can_create(output)) {
    msg(103600);
    return 0;
  }
  ScratchFolder scratch;
  const std::string lin = make_translator_scratch(scratch.dir(), 1);
  const std::string out = make_translator_scratch(scratch.dir(), out_kind);
  if (!scratch.ok() || !can_create(lin) || !can_create(out)) {
    msg(103602);
    return 0;
  }
  const std::string base = path_base_name(output);
  msg(103818, base);
  const int active = ask("Write lines/surfaces only in active parts?") ? 1 : 0;
  if (export_lin_file(lin.c_str(), active) != 0) {
    std::remove(lin.c_str());
    msg(103819, base);
    return 0;
  }
  run_and_wait(command(program, lin, out));
  std::remove(lin.c_str());
  if (!exists(out)) {
    msg(103819, base);
    return 0;
  }
  if (std::rename(out.c_str(), output.c_str()) != 0) {
    std::remove(out.c_str());
    msg(103819, base);
    return 0;
  }
  msg(100138, base);
  return 1;
}

}  // namespace

int export_by_translator(int kind) {
  if (kind < TRANS_ACIS || kind > TRANS_STEP) return 0;
  return export_common(kind, kind, [](const std::string& p, const std::string& lin,
                                      const std::string& out) {
    return std::vector<std::string>{p, "-wl", lin, out};
  });
}

int export_by_ug() {
  return export_common(TRANS_UG, 7, [](const std::string& p, const std::string& lin,
                                       const std::string& out) {
    return std::vector<std::string>{p, "-w", lin, out};
  });
}

int import_acis(int& s) { return entry(import_by_translator(TRANS_ACIS), s); }
int import_catia4(int& s) { return entry(import_by_translator(TRANS_CATIA4), s); }
int import_catia5(int& s) { return entry(import_by_translator(TRANS_CATIA5), s); }
int import_step(int& s) { return entry(import_by_translator(TRANS_STEP), s); }
int import_proe(int& s) { return entry(import_by_translator(TRANS_PROE), s); }
int import_ug(int& s) { return entry(import_by_ug(), s); }
int export_acis(int& s) { return entry(export_by_translator(TRANS_ACIS), s); }
int export_catia4(int& s) { return entry(export_by_translator(TRANS_CATIA4), s); }
int export_catia5(int& s) { return entry(export_by_translator(TRANS_CATIA5), s); }
int export_step(int& s) { return entry(export_by_translator(TRANS_STEP), s); }
int export_ug(int& s) { return entry(export_by_ug(), s); }

void import_acis_file(int& s) { import_acis(s); }
void import_catia4_file(int& s) { import_catia4(s); }
void import_catia5_file(int& s) { import_catia5(s); }
void import_step_file(int& s) { import_step(s); }
void import_ug_file(int& s) { import_ug(s); }
void import_proe_file(int& s) { import_proe(s); }
void export_acis_file(int& s) { export_acis(s); }
void export_catia4_file(int& s) { export_catia4(s); }
void export_catia5_file(int& s) { export_catia5(s); }
void export_step_file(int& s) { export_step(s); }
void export_ug_file(int& s) { export_ug(s); }
