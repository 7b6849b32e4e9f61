// The path state of the File commands, the file name entry and the
// scratch-file set of a database.
#include "model/dbfile.h"

#include "graphics/hardcopy/hardcopy.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "base/questions.h"
#include "dieface/command_replay.h"

int DBOPEN = 0;
char FILEPATH[1024] = "";
char CHOOSERDIR[1024] = "";
char LASTIMPORT[1024] = "";
int MODELSTARTED = 0;
void (*DBFILETRACE)(const char* call) = nullptr;

const char* const SCRATCH_SET_EXTENSIONS[10] = {"ssn", "adp", "inv", "est", "nst",
                                                "scr", "fac", "bcn", "lod", "msg"};

namespace {

std::string folder_part(const std::string& path) {
  std::size_t cut = path.find_last_of("/\\");
  return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

}  // namespace

int is_folder_writable(const char* folder) { return test_dir_writable(folder); }

int choose_file(const char* title, char* result, char* folder, const char* filter, int mode) {
  if (replaying_commands()) {
    char word[1024];
    next_command_word(word);
    // A replayed name with its own folder stands as it is.
    std::snprintf(result, 1024, "%s%s", word[0] == '/' ? "" : folder, word);
    return 1;
  }
  int r = choose_file_dialog(title, result, folder, filter, mode);
  if (r > 0 && mode != 3) r = 1;
  if (r > 0) std::snprintf(CHOOSERDIR, sizeof CHOOSERDIR, "%s", folder);
  return r;
}

// The files of the set are tried through a new file of a unique name in
// the folder: files of those names that exist already (another model's)
// are never emptied or removed by the test.
int test_scratch_set_writable(const char* path) {
  if (!path || !std::strchr(path, '.')) return -1;
  std::string folder = folder_part(path);
  if (folder.empty()) folder = "./";
  return test_dir_writable(folder.c_str()) == 0 ? 0 : -1;
}

void move_scratch_set(const char* old_base, const char* old_folder, const char* new_folder) {
  for (const char* ext : SCRATCH_SET_EXTENSIONS) {
    std::string source = std::string(old_folder) + old_base + "." + ext;
    std::string model = std::string("kestrova.") + ext;
    char name[1024];
    make_scratch_name(model.c_str(), name, sizeof name);
    std::string file = name;
    std::size_t cut = file.find_last_of("/\\");
    if (cut != std::string::npos) file = file.substr(cut + 1);
    std::string target = std::string(new_folder) + file;
    if (source == target) continue;
    FILE* f = std::fopen(source.c_str(), "rb");
    if (!f) continue;
    std::fclose(f);
    copy_file(source.c_str(), target.c_str());
    if (ext == SCRATCH_SET_EXTENSIONS[0] || ext == SCRATCH_SET_EXTENSIONS[1])
      std::remove(source.c_str());
  }
}

void split_file_name(const char* path, std::string& name, std::string& extension) {
  std::string p = path ? path : "";
  std::size_t cut = p.find_last_of("/\\");
  name = cut == std::string::npos ? p : p.substr(cut + 1);
  std::size_t dot = name.find('.');
  extension = dot == std::string::npos ? std::string() : name.substr(dot + 1);
  if (dot != std::string::npos) name.resize(dot);
}

void dbfile_record(const std::string& call) {
  if (DBFILETRACE) DBFILETRACE(call.c_str());
}

void file_print() {
  dbfile_record("file_print");
  if (HCSET && HCSET->PrintToFile)
    print_view_cmd();
  else
    print_to_printer();
}
