// The default settings: the built-in table, the list, the default files and
// the copy of the settings into the globals that use them.
#include "app/defaults.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <new>
#include <string>
#include <system_error>

#include "analysis/draw_beads.h"
#include "app/frame_services.h"
#include "app/messages.h"
#include "app/startup.h"
#include "dieface/dieface_data.h"
#include "dieface/profiles.h"
#include "model/store.h"

// The globals of other areas (see defaults.h).
int SHADEEDGES = 1;
char FILEFILTERS[FILTER_COUNT][10] = {};
ToolMeshParams TOOLMESHPARAM = {};
ArcFitParams ARCFITPARAM = {35.0f, 0.5f, 0.2f, 1.0f};

DefaultSetting* DEFAULTS = nullptr;
int DEFUSERFILE = 0;

const DefaultKeyDef DEFKEYS[DEFKEY_COUNT] = {
    {"unit system", DEFAULT_INT, 1, 0.0f, ""},
    {"draw type", DEFAULT_INT, 2, 0.0f, ""},
    {"draw type option", DEFAULT_INT, 1, 0.0f, ""},
    {"contact interface", DEFAULT_INT, 5, 0.0f, ""},
    {"stroke direction", DEFAULT_STRING, 0, 0.0f, "Z"},
    {"contact gap", DEFAULT_FLOAT, 0, 1.0f, ""},
    {"contact type before adaptive action", DEFAULT_INT, 0, 0.0f, ""},
    {"adaptive off at wrap stage", DEFAULT_STRING, 0, 0.0f, "yes"},
    {"shading surfaces with edge", DEFAULT_STRING, 0, 0.0f, "yes"},
    {"show surfaces", DEFAULT_STRING, 0, 0.0f, "yes"},
    {"show lines", DEFAULT_STRING, 0, 0.0f, "yes"},
    {"show elements", DEFAULT_STRING, 0, 0.0f, "yes"},
    {"show nodes", DEFAULT_STRING, 0, 0.0f, "yes"},
    {"turn bell on", DEFAULT_STRING, 0, 0.0f, "yes"},
    {"abaqus filter", DEFAULT_STRING, 0, 0.0f, "*.inp"},
    {"binary filter", DEFAULT_STRING, 0, 0.0f, "*.bin"},
    {"dyna3d filter", DEFAULT_STRING, 0, 0.0f, "*.dyn"},
    {"fcrash filter", DEFAULT_STRING, 0, 0.0f, "*.fcr"},
    {"nastran filter", DEFAULT_STRING, 0, 0.0f, "*.dat"},
    {"pamcrash filter", DEFAULT_STRING, 0, 0.0f, "*.pc"},
    {"radioss filter", DEFAULT_STRING, 0, 0.0f, "*.rad"},
    {"line data filter", DEFAULT_STRING, 0, 0.0f, "*.lin"},
    {"iges filter", DEFAULT_STRING, 0, 0.0f, "*.igs"},
    {"vda filter", DEFAULT_STRING, 0, 0.0f, "*.vda"},
    {"dxf filter", DEFAULT_STRING, 0, 0.0f, "*.dxf"},
    {"ug part filter", DEFAULT_STRING, 0, 0.0f, "*.prt"},
    {"index filter", DEFAULT_STRING, 0, 0.0f, "*.idx"},
    {"stl filter", DEFAULT_STRING, 0, 0.0f, "*.stl"},
    {"acis filter", DEFAULT_STRING, 0, 0.0f, "*.sat"},
    {"catia filter", DEFAULT_STRING, 0, 0.0f, "*.model"},
    {"nike3d filter", DEFAULT_STRING, 0, 0.0f, "*.nik"},
    {"dynain filter", DEFAULT_STRING, 0, 0.0f, "*.dynain"},
    {"material filter", DEFAULT_STRING, 0, 0.0f, "*.mat"},
    {"load curve filter", DEFAULT_STRING, 0, 0.0f, "*.cur"},
    {"contact offset by dyna", DEFAULT_STRING, 0, 0.0f, "no"},
    {"static friction", DEFAULT_FLOAT, 0, 0.125f, ""},
    {"dynamic friction", DEFAULT_FLOAT, 0, 0.0f, ""},
    {"damping coefficient", DEFAULT_FLOAT, 0, 2e+01f, ""},
    {"penetration check", DEFAULT_INT, 0, 0.0f, ""},
    {"scale factor slave", DEFAULT_FLOAT, 0, 0.0f, ""},
    {"scale factor master", DEFAULT_FLOAT, 0, 0.0f, ""},
    {"slave surface thickness", DEFAULT_FLOAT, 0, 0.0f, ""},
    {"master surface thickness", DEFAULT_FLOAT, 0, 0.0f, ""},
    {"tooling mass density", DEFAULT_FLOAT, 0, 7.83f, ""},
    {"tooling youngs modulus", DEFAULT_FLOAT, 0, 2.07f, ""},
    {"tooling poissons ratio", DEFAULT_FLOAT, 0, 0.28f, ""},
    {"tooling shell thickness", DEFAULT_FLOAT, 0, 0.5f, ""},
    {"decay coefficient", DEFAULT_FLOAT, 0, 0.0f, ""},
    {"viscous friction", DEFAULT_FLOAT, 0, 0.0f, ""},
    {"soft constraint", DEFAULT_FLOAT, 0, 0.0f, ""},
    {"print slave side forces", DEFAULT_INT, 0, 0.0f, ""},
    {"print master side forces", DEFAULT_INT, 0, 0.0f, ""},
    {"type of load curve", DEFAULT_STRING, 0, 0.0f, "sin with hold"},
    {"single surface to surface", DEFAULT_STRING, 0, 0.0f, "no"},
    {"material path", DEFAULT_PATH, 0, 0.0f, "~"},
    {"material type", DEFAULT_INT, 37, 0.0f, ""},
    {"property type", DEFAULT_INT, 2, 0.0f, ""},
    {"shear factor", DEFAULT_FLOAT, 0, 0.833f, ""},
    {"number of intergration point", DEFAULT_INT, 3, 0.0f, ""},
    {"quadrature rule", DEFAULT_INT, 0, 0.0f, ""},
    {"uniform thickness", DEFAULT_FLOAT, 0, 1.0f, ""},
    {"auto surface mesh", DEFAULT_STRING, 0, 0.0f, "no"},
    {"auto plate normal", DEFAULT_STRING, 0, 0.0f, "yes"},
    {"2d element type", DEFAULT_STRING, 0, 0.0f, "quadrangle"},
    {"1d element type", DEFAULT_STRING, 0, 0.0f, "beam"},
    {"1d mesh method", DEFAULT_STRING, 0, 0.0f, "number"},
    {"mesh type", DEFAULT_STRING, 0, 0.0f, "tool mesh"},
    {"mesh in original part", DEFAULT_STRING, 0, 0.0f, "yes"},
    {"triangle mesh size", DEFAULT_FLOAT, 0, 15.0f, ""},
    {"fixed mesh size", DEFAULT_FLOAT, 0, 1e+01f, ""},
    {"blank variable mesh maximum size", DEFAULT_FLOAT, 0, 4e+01f, ""},
    {"blank variable mesh minimum size", DEFAULT_FLOAT, 0, 2.0f, ""},
    {"blank variable mesh ratio", DEFAULT_FLOAT, 0, 0.05f, ""},
    {"tool mesh maximum size", DEFAULT_FLOAT, 0, 3e+01f, ""},
    {"tool mesh minimum size", DEFAULT_FLOAT, 0, 0.5f, ""},
    {"tool mesh chordal", DEFAULT_FLOAT, 0, 0.15f, ""},
    {"tool mesh angle", DEFAULT_FLOAT, 0, 2e+01f, ""},
    {"surface gap tolerance", DEFAULT_FLOAT, 0, 2.5f, ""},
    {"ignore hole size", DEFAULT_FLOAT, 0, 0.0f, ""},
    {"analysis type", DEFAULT_STRING, 0, 0.0f, "input file"},
    {"gravity load", DEFAULT_STRING, 0, 0.0f, "no"},
    {"dynain output", DEFAULT_STRING, 0, 0.0f, "no"},
    {"seamless", DEFAULT_STRING, 0, 0.0f, "no"},
    {"adaptive mesh", DEFAULT_STRING, 0, 0.0f, "no"},
    {"output defined tools only", DEFAULT_STRING, 0, 0.0f, "yes"},
    {"houglass", DEFAULT_INT, 4, 0.0f, ""},
    {"contact_slsfac", DEFAULT_FLOAT, 0, 0.01f, ""},
    {"contact_ischk", DEFAULT_INT, 2, 0.0f, ""},
    {"contact_shlthk", DEFAULT_INT, 1, 0.0f, ""},
    {"contact_penopt", DEFAULT_INT, 4, 0.0f, ""},
    {"contact_thkchg", DEFAULT_INT, 0, 0.0f, ""},
    {"contact_xpexe", DEFAULT_FLOAT, 0, 4.0f, ""},
    {"shell_theory", DEFAULT_INT, 2, 0.0f, ""},
    {"shell_bwc", DEFAULT_INT, 2, 0.0f, ""},
    {"shell_proj", DEFAULT_INT, 0, 0.0f, ""},
    {"output_npopt", DEFAULT_INT, 1, 0.0f, ""},
    {"termination_endmas", DEFAULT_FLOAT, 0, 0.0f, ""},
    {"timestep_dt2ms(mass scale)", DEFAULT_STRING, 0, 0.0f, "yes"},
    {"parallel_ncpu", DEFAULT_INT, 1, 0.0f, ""},
    {"parallel_const", DEFAULT_INT, 2, 0.0f, ""},
    {"integration_maxint", DEFAULT_INT, 3, 0.0f, ""},
    {"data compress", DEFAULT_STRING, 0, 0.0f, "yes"},
    {"states in d3plot", DEFAULT_INT, 20, 0.0f, ""},
    {"number of adaption", DEFAULT_INT, 40, 0.0f, ""},
    {"error tolerance", DEFAULT_FLOAT, 0, 5.0f, ""},
    {"adaptive options", DEFAULT_INT, 2, 0.0f, ""},
    {"refinement levels", DEFAULT_INT, 4, 0.0f, ""},
    {"minimum adaptive element size", DEFAULT_FLOAT, 0, 1.0f, ""},
    {"pass flag", DEFAULT_INT, 1, 0.0f, ""},
    {"uniform level", DEFAULT_INT, 0, 0.0f, ""},
    {"adaptmesh_adpene", DEFAULT_INT, 1, 0.0f, ""},
    {"remesh thick", DEFAULT_FLOAT, 0, 0.5f, ""},
    {"orientation", DEFAULT_INT, 0, 0.0f, ""},
    {"maximum adaptive element number", DEFAULT_INT, 0, 0.0f, ""},
    {"initial factor(factin)", DEFAULT_FLOAT, 0, 0.0f, ""},
    {"increase(dfactr)", DEFAULT_FLOAT, 0, 0.0f, ""},
    {"draw bead box on", DEFAULT_STRING, 0, 0.0f, "no"},
    {"draw bead box size", DEFAULT_FLOAT, 0, 2e+02f, ""},
    {"auto curve for normal force", DEFAULT_FLOAT, 0, -1.0f, ""},
    {"bead to beam convert", DEFAULT_STRING, 0, 0.0f, "no"},
    {"minimum element size", DEFAULT_FLOAT, 0, 0.1f, ""},
    {"minimum interior angle", DEFAULT_FLOAT, 0, 1.0f, ""},
    {"tool mating offset", DEFAULT_FLOAT, 0, 0.0f, ""},
    {"tool mating distance", DEFAULT_FLOAT, 0, 0.0f, ""},
    {"view with stroke direction", DEFAULT_STRING, 0, 0.0f, "no"},
    {"delete unreference nodes with part", DEFAULT_STRING, 0, 0.0f, "no"},
    {"convert data to lsdyna", DEFAULT_STRING, 0, 0.0f, "no"},
    {"output times", DEFAULT_INT, 100, 0.0f, ""},
    {"accuracy stress", DEFAULT_INT, 0, 0.0f, ""},
    {"accuracy node", DEFAULT_INT, 1, 0.0f, ""},
    {"closed line option", DEFAULT_STRING, 0, 0.0f, "no"},
    {"arc fit maximum radius", DEFAULT_FLOAT, 0, 35.0f, ""},
    {"arc fit minimum radius", DEFAULT_FLOAT, 0, 0.5f, ""},
    {"arc fit radius deviation", DEFAULT_FLOAT, 0, 0.2f, ""},
    {"arc fit minimum chord", DEFAULT_FLOAT, 0, 1.0f, ""},
    {"include invisible layers", DEFAULT_STRING, 0, 0.0f, "yes"},
    {"tip jack convert", DEFAULT_STRING, 0, 0.0f, "yes"},
    {"offset direction convert", DEFAULT_STRING, 0, 0.0f, "yes"},
    {"select all layers", DEFAULT_STRING, 0, 0.0f, "yes"},
    {"generate surface with dfe", DEFAULT_STRING, 0, 0.0f, "yes"},
    {"nesting coil length", DEFAULT_FLOAT, 0, 1e+05f, ""},
    {"nesting coil width", DEFAULT_FLOAT, 0, 1828.0f, ""},
    {"nesting currency unit", DEFAULT_STRING, 0, 0.0f, "$"},
    {"implicit general dt0", DEFAULT_FLOAT, 0, 0.001f, ""},
    {"implicit general imform", DEFAULT_INT, 2, 0.0f, ""},
    {"implicit general nsbs", DEFAULT_INT, 4, 0.0f, ""},
    {"implicit solution nsolvr", DEFAULT_INT, 2, 0.0f, ""},
    {"implicit solution ilimit", DEFAULT_INT, 1, 0.0f, ""},
    {"implicit solution maxref", DEFAULT_INT, 100, 0.0f, ""},
    {"implicit solution dctol", DEFAULT_FLOAT, 0, 0.01f, ""},
    {"implicit solution ectol", DEFAULT_FLOAT, 0, 0.1f, ""},
    {"implicit solution lstol", DEFAULT_FLOAT, 0, 0.9f, ""},
    {"implicit solution dnorm", DEFAULT_INT, 1, 0.0f, ""},
    {"implicit solution nlnorm", DEFAULT_INT, 2, 0.0f, ""},
    {"implicit solver lsolvr", DEFAULT_INT, 4, 0.0f, ""},
    {"implicit auto iteopt", DEFAULT_INT, 200, 0.0f, ""},
    {"implicit auto itewin", DEFAULT_INT, 0, 0.0f, ""},
    {"implicit auto dtmax", DEFAULT_FLOAT, 0, 0.003f, ""},
    {"implicit stabilization scale", DEFAULT_FLOAT, 0, 0.005f, ""},
};

namespace {

// Messages of the default settings.
constexpr int MSG_DEFAULT_BAD_KEY = 100107;
constexpr int MSG_DEFAULT_NO_MEMORY = 100110;
constexpr int MSG_DEFAULT_BAD_NUMBER = 100116;
constexpr int MSG_DEFAULT_NO_PRODUCT_PATH = 100119;
constexpr int MSG_DEFAULT_NOT_OPENED = 100121;
constexpr int MSG_DEFAULT_COPIED = 100134;
constexpr int MSG_DEFAULT_NONE_READ = 100135;
constexpr int MSG_DEFAULT_NOT_COPIED = 109141;

constexpr const char* DEFAULT_FILE_NAME = "kestrovadefault";

DefaultSetting* g_tail = nullptr;

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
bool is_space(char c) { return c == ' ' || c == '\t'; }

// Copies at most size - 1 characters and ends the copy.
void copy_cut(char* out, int size, const char* from) {
  if (size < 1) return;
  std::size_t n = std::strlen(from);
  if (n > static_cast<std::size_t>(size - 1)) n = static_cast<std::size_t>(size - 1);
  std::memcpy(out, from, n);
  out[n] = '\0';
}

// The lower-cased key, or false when it is empty or too long (state -1).
bool prepare_key(const char* key, char* out) {
  if (!key) return false;
  std::size_t n = std::strlen(key);
  if (n > static_cast<std::size_t>(DEFAULT_KEY_SIZE)) return false;
  for (std::size_t i = 0; i < n; ++i) out[i] = lower(key[i]);
  out[n] = '\0';
  return true;
}

// The first setting whose key begins with key (already lower-cased).
DefaultSetting* find_setting(const char* key) {
  const std::size_t n = std::strlen(key);
  for (DefaultSetting* s = DEFAULTS; s; s = s->next)
    if (std::strncmp(s->key, key, n) == 0) return s;
  return nullptr;
}

const DefaultKeyDef* find_key_def(const char* key) {
  for (const DefaultKeyDef& d : DEFKEYS)
    if (d.key && std::strcmp(d.key, key) == 0) return &d;
  return nullptr;
}

std::string path_join(const std::string& folder, const char* name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string working_folder() {
  char buffer[4096];
  if (!getcwd(buffer, sizeof buffer)) return ".";
  return buffer;
}

std::string documents_folder() {
  char buffer[1024] = "";
  get_documents_dir(buffer);
  return buffer;
}

bool file_exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

// ---------------------------------------------------------------------------
// The list

void lookup_default(const char* key, int& state, int* int_out, float* float_out, char* text_out) {
  state = -1;
  char wanted[DEFAULT_KEY_SIZE + 1];
  if (!prepare_key(key, wanted)) return;
  if (!wanted[0]) {
    print_msg(MSG_DEFAULT_BAD_KEY, "");
    return;
  }
  const DefaultSetting* s = find_setting(wanted);
  if (!s) return;
  state = s->flags & DEFAULT_FIXED;
  if ((s->flags & DEFAULT_INT) && int_out) {
    *int_out = s->value.i;
  } else if ((s->flags & DEFAULT_FLOAT) && float_out) {
    *float_out = s->value.f;
  } else if ((s->flags & (DEFAULT_STRING | DEFAULT_PATH)) && text_out) {
    std::memcpy(text_out, s->value.text, DEFAULT_VALUE_SIZE);
    text_out[DEFAULT_VALUE_SIZE - 1] = '\0';
  } else {
    state = -2;
  }
}

void frame::get_default_int(const char* key, int, int& state, int& value) {
  float f = 0.0f;
  char text[DEFAULT_VALUE_SIZE];
  lookup_default(key, state, &value, &f, text);
}

void frame::get_default_float(const char* key, int, int& state, float& value) {
  int i = 0;
  char text[DEFAULT_VALUE_SIZE];
  lookup_default(key, state, &i, &value, text);
}

void frame::get_default_str(const char* key, int, int& state, char* text) {
  int i = 0;
  float f = 0.0f;
  char scratch[DEFAULT_VALUE_SIZE];
  lookup_default(key, state, &i, &f, text ? text : scratch);
}

void get_default_state(const char* key, int& state) {
  int i = 0;
  float f = 0.0f;
  char text[DEFAULT_VALUE_SIZE];
  lookup_default(key, state, &i, &f, text);
}

void clear_default_flags(const char* key) {
  char wanted[DEFAULT_KEY_SIZE + 1];
  if (!prepare_key(key, wanted) || !wanted[0]) {
    print_msg(MSG_DEFAULT_BAD_KEY, key && std::strlen(key) <= 80 ? key : "");
    return;
  }
  // Only the fixed mark goes: the setting keeps its type, so that it is
  // still found and still written.
  if (DefaultSetting* s = find_setting(wanted)) s->flags &= ~DEFAULT_FIXED;
}

int store_default(const DefaultSetting& setting) {
  char key[DEFAULT_KEY_SIZE];
  copy_cut(key, sizeof key, setting.key);
  for (char* p = key; *p; ++p) *p = lower(*p);
  if (!key[0]) {
    print_msg(MSG_DEFAULT_BAD_KEY, "");
    return 0;
  }
  if (DefaultSetting* s = find_setting(key)) {
    const int type = (setting.flags & DEFAULT_TYPES) ? (setting.flags & DEFAULT_TYPES)
                                                     : (s->flags & DEFAULT_TYPES);
    s->value = setting.value;
    s->value.text[DEFAULT_VALUE_SIZE - 1] = '\0';
    s->flags = (setting.flags & DEFAULT_FIXED) | type;
    return 1;
  }
  auto* node = new (std::nothrow) DefaultSetting;
  if (!node) {
    print_msg(MSG_DEFAULT_NO_MEMORY, key);
    return 0;
  }
  *node = setting;
  copy_cut(node->key, sizeof node->key, key);
  node->value.text[DEFAULT_VALUE_SIZE - 1] = '\0';
  node->next = nullptr;
  if (g_tail) g_tail->next = node;
  else DEFAULTS = node;
  g_tail = node;
  return 1;
}

void frame::free_defaults() {
  while (DEFAULTS) {
    DefaultSetting* next = DEFAULTS->next;
    delete DEFAULTS;
    DEFAULTS = next;
  }
  g_tail = nullptr;
}

void seed_defaults() {
  for (const DefaultKeyDef& d : DEFKEYS) {
    if (!d.key || !d.key[0]) continue;
    DefaultSetting s{};
    copy_cut(s.key, sizeof s.key, d.key);
    switch (d.type) {
      case DEFAULT_INT:
        s.value.i = d.int_value;
        break;
      case DEFAULT_FLOAT:
        s.value.f = d.float_value;
        break;
      case DEFAULT_STRING:
      case DEFAULT_PATH:
        copy_cut(s.value.text, DEFAULT_VALUE_SIZE, d.text_value ? d.text_value : "");
        break;
      default:
        continue;
    }
    s.flags = d.type;
    store_default(s);
  }
}

// ---------------------------------------------------------------------------
// The default files

int parse_default_line(const char* line, DefaultSetting& out) {
  if (!line) return 0;
  // Trim, keep the text as read and a lower-cased copy of it.
  char as_read[DEFAULT_LINE_MAX + 1];
  while (is_space(*line)) ++line;
  copy_cut(as_read, sizeof as_read, line);
  int n = static_cast<int>(std::strlen(as_read));
  while (n > 0 && is_space(as_read[n - 1])) as_read[--n] = '\0';
  if (n == 0 || as_read[0] == '!' || as_read[0] == '#') return 0;
  char low[DEFAULT_LINE_MAX + 1];
  for (int i = 0; i <= n; ++i) low[i] = lower(as_read[i]);

  int fixed = 0;
  constexpr int MARK = 7;  // "[fixed]"
  if (n >= MARK && std::strcmp(low + n - MARK, "[fixed]") == 0) {
    fixed = 1;
    n -= MARK;
    while (n > 0 && is_space(low[n - 1])) --n;
    low[n] = as_read[n] = '\0';
  }

  const char* colon = std::strchr(low, ':');
  if (!colon || colon == low) return 0;
  int key_end = static_cast<int>(colon - low);
  while (key_end > 0 && is_space(low[key_end - 1])) --key_end;
  int value_start = static_cast<int>(colon - low) + 1;
  while (value_start < n && is_space(low[value_start])) ++value_start;
  if (key_end == 0) return 0;

  char key[DEFAULT_LINE_MAX + 1];
  std::memcpy(key, low, static_cast<std::size_t>(key_end));
  key[key_end] = '\0';
  const DefaultKeyDef* def = find_key_def(key);
  if (!def) return 0;  // not a key of the table: ignored without a message

  out = DefaultSetting{};
  copy_cut(out.key, sizeof out.key, key);
  const char* value = low + value_start;
  switch (def->type) {
    case DEFAULT_INT:
      if (std::sscanf(value, "%d", &out.value.i) != 1) {
        print_msg(MSG_DEFAULT_BAD_NUMBER, key);
        return 0;
      }
      break;
    case DEFAULT_FLOAT:
      if (std::sscanf(value, "%f", &out.value.f) != 1) {
        print_msg(MSG_DEFAULT_BAD_NUMBER, key);
        return 0;
      }
      break;
    case DEFAULT_STRING:
      copy_cut(out.value.text, DEFAULT_VALUE_SIZE, value);
      break;
    case DEFAULT_PATH:  // the same characters in their original case
      copy_cut(out.value.text, DEFAULT_VALUE_SIZE, as_read + value_start);
      break;
    default:
      return 0;
  }
  out.flags = def->type | fixed;
  return 1;
}

int read_default_file(const char* path) {
  FILE* f = path ? std::fopen(path, "r") : nullptr;
  if (!f) {
    print_msg(MSG_DEFAULT_NOT_OPENED, path ? path : "");
    return 0;
  }
  char line[DEFAULT_LINE_MAX + 1];
  int n = 0;
  bool any = false;  // characters since the last line end
  for (;;) {
    const int c = std::fgetc(f);
    if (c == EOF || c == '\n') {
      // A last line without a line end is read as well.
      if (c == '\n' || any) {
        line[n] = '\0';
        DefaultSetting s;
        if (parse_default_line(line, s)) store_default(s);
      }
      if (c == EOF) break;
      n = 0;
      any = false;
      continue;
    }
    any = true;
    // Control characters other than tabs are dropped; characters beyond
    // the line length are skipped.
    if (c != '\t' && (c < 0x20 || c == 0x7f)) continue;
    if (n < DEFAULT_LINE_MAX) line[n++] = static_cast<char>(c);
  }
  std::fclose(f);
  return 1;
}

int write_default_file_to(const char* path) {
  FILE* f = path ? std::fopen(path, "w") : nullptr;
  if (!f) {
    std::fputs("Cannot print kestrva default file\n", stdout);
    return 0;
  }
  std::time_t now = std::time(nullptr);
  char when[64] = "\n";
  ctime_r(&now, when);
  std::fprintf(f, "#--------------  KESTROVA DEFAULT FILE -------------\n");
  std::fprintf(f, "#Project:%s\n", DBPATH);
  std::fprintf(f, "#Time:%s\n", when);
  for (const DefaultSetting* s = DEFAULTS; s; s = s->next) {
    const char* fixed = (s->flags & DEFAULT_FIXED) ? "\t [fixed]" : "";
    if (s->flags & DEFAULT_INT)
      std::fprintf(f, "%s  :   %d%s", s->key, s->value.i, fixed);
    else if (s->flags & DEFAULT_FLOAT)
      std::fprintf(f, "%s  : %f%s", s->key, static_cast<double>(s->value.f), fixed);
    else if (s->flags & (DEFAULT_STRING | DEFAULT_PATH))
      std::fprintf(f, "%s  : %s%s", s->key, s->value.text, fixed);
    std::fputc('\n', f);
  }
  std::fprintf(f, "\n-----------   END OF DEFAULT FILE --------------\n");
  const bool failed = std::ferror(f) != 0;
  if (std::fclose(f) != 0 || failed) {
    std::fputs("Cannot print kestrva default file\n", stdout);
    return 0;
  }
  return 1;
}

int write_default_file() { return write_default_file_to(DEFAULT_FILE_NAME); }

int find_default_file(char* path, int size) {
  if (!path || size < 1) return -1;
  std::string candidates[2] = {path_join(working_folder(), DEFAULT_FILE_NAME),
                               path_join(documents_folder(), DEFAULT_FILE_NAME)};
  std::string found;
  for (const std::string& c : candidates) {
    if (file_exists(c)) {
      found = c;
      break;
    }
  }
  if (found.empty()) {
    const char* product = std::getenv("KESTROVA_PATH");
    if (!product) return -1;
    std::string c = path_join(product, DEFAULT_FILE_NAME);
    if (!file_exists(c)) return -1;
    found = c;
  }
  if (found.size() >= static_cast<std::size_t>(size)) return -1;
  std::memcpy(path, found.c_str(), found.size() + 1);
  return 0;
}

void frame::load_defaults() {
  reset_dfe_data();
  free_all_profile_data();
  free_draw_beads();

  free_defaults();
  seed_defaults();

  // 1. The product file.
  int product_read = 0;
  std::string product;
  if (const char* folder = std::getenv("KESTROVA_PATH")) {
    product = path_join(folder, DEFAULT_FILE_NAME);
    product_read = read_default_file(product.c_str());
  } else {
    print_msg(MSG_DEFAULT_NO_PRODUCT_PATH, "");
  }

  // 2. The user's file; a user without one gets a copy of the product file
  //    (read from the next start on).
  const std::string user = path_join(documents_folder(), DEFAULT_FILE_NAME);
  DEFUSERFILE = 1;
  const int user_read = read_default_file(user.c_str());
  if (!user_read && product_read) {
    std::error_code ec;
    if (std::filesystem::copy_file(product, user, ec) && !ec)
      print_msg(MSG_DEFAULT_COPIED, DEFAULT_FILE_NAME);
    else
      print_msg(MSG_DEFAULT_NOT_COPIED, user.c_str());
  }
  DEFUSERFILE = 0;

  // 3. The working folder's file, written from the settings when missing.
  const int local_read = read_default_file(DEFAULT_FILE_NAME);
  if (!local_read) write_default_file();

  if (!product_read && !user_read && !local_read) print_msg(MSG_DEFAULT_NONE_READ, "");
  apply_defaults();
}

// ---------------------------------------------------------------------------
// Applying the settings

namespace {

bool found(int state) { return state == 0 || state == 1; }

bool get_text(const char* key, char* text, int& state) {
  get_default_str(key, static_cast<int>(std::strlen(key)), state, text);
  return found(state);
}

// 0 when the text setting is exactly "no", else 1; missing keeps current.
void show_switch(const char* key, int& target, int* state_out = nullptr) {
  char text[DEFAULT_VALUE_SIZE] = "";
  int state = -1;
  if (get_text(key, text, state)) target = std::strcmp(text, "no") == 0 ? 0 : 1;
  if (state_out) *state_out = state;
}

// A tool-mesh or arc-fit value: the setting when found and above 0.
float positive_or(const char* key, float fallback) {
  float v = 0.0f;
  int state = -1;
  get_default_float(key, static_cast<int>(std::strlen(key)), state, v);
  return found(state) && v > 0.0f ? v : fallback;
}

}  // namespace

void apply_defaults() {
  int state = -1;
  int iv = 0;
  float fv = 0.0f;
  char text[DEFAULT_VALUE_SIZE] = "";

  get_default_int("unit system", 11, state, iv);
  if (found(state)) {
    float a = 1.0f, b = 1.0f;
    if (iv == 2) a = 1.0f, b = 1000000.0f;
    else if (iv == 3) a = 0.001f, b = 1000.0f;
    else if (iv == 4) a = 1000000.0f, b = 1e12f;
    ANASETUP.unit_factor[0] = a;
    ANASETUP.unit_factor[1] = b;
  }

  get_default_int("draw type", 9, state, iv);
  if (found(state)) {
    if (iv == 1) ANASETUP.draw_type = 3;
    else if (iv == 3) ANASETUP.draw_type = 1;
    else if (iv == 2 || iv == 4 || iv == 5) ANASETUP.draw_type = iv;
    else ANASETUP.draw_type = 1;
  }

  get_default_int("contact interface", 17, state, iv);
  if (found(state)) {
    if (iv < 1 || iv > 9) iv = 5;
    for (int& c : ANASETUP.contact_interface) c = iv;
  }

  if (get_text("stroke direction", text, state))
    ISTROKE = text[0] == 'x' ? 1 : text[0] == 'y' ? 2 : 3;

  get_default_float("contact gap", 11, state, fv);
  if (found(state)) ANASETUP.contact_gap = fv;

  SHADEEDGES = 1;
  show_switch("shading surfaces with edge", SHADEEDGES);

  show_switch("show surfaces", SHOWSF);
  show_switch("show lines", SHOWLN);
  show_switch("show elements", SHOWEL);
  int nodes_state = -1;
  show_switch("show nodes", SHOWNOD, &nodes_state);
  if (nodes_state == 1) enable_display_toggles();

  static const struct {
    const char* key;
    int index;
    const char* builtin;
  } filters[] = {
      {"abaqus filter", FILTER_ABAQUS, "*.inp"},      {"index filter", FILTER_INDEX, "*.idx"},
      {"binary filter", FILTER_BINARY, "*.bin"},      {"dyna3d filter", FILTER_DYNA3D, "*.dyn"},
      {"fcrash filter", FILTER_FCRASH, "*.fcr"},      {"nastran filter", FILTER_NASTRAN, "*.dat"},
      {"pamcrash filter", FILTER_PAMCRASH, "*.pc"},   {"radioss filter", FILTER_RADIOSS, "*.rad"},
      {"line data filter", FILTER_LINE_DATA, "*.lin"}, {"iges filter", FILTER_IGES, "*.igs"},
      {"vda filter", FILTER_VDA, "*.vda"},            {"dxf filter", FILTER_DXF, "*.dxf"},
      {"stl filter", FILTER_STL, "*.stl"},            {"nike3d filter", FILTER_NIKE3D, "*.nik"},
      {"material filter", FILTER_MATERIAL, "*.mat"},  {"load curve filter", FILTER_LOAD_CURVE, "*.cur"},
  };
  for (const auto& f : filters) {
    char value[DEFAULT_VALUE_SIZE] = "";
    const bool ok = get_text(f.key, value, state) && std::strlen(value) <= 9;
    copy_cut(FILEFILTERS[f.index], sizeof FILEFILTERS[0], ok ? value : f.builtin);
  }
  copy_cut(FILEFILTERS[FILTER_DYNAIN], sizeof FILEFILTERS[0], "*.dynain");

  ToolMeshParams& t = TOOLMESHPARAM;
  t.max_size = positive_or("tool mesh maximum size", 30.0f);
  t.min_size = positive_or("tool mesh minimum size", 0.5f);
  t.chordal = positive_or("tool mesh chordal", 0.15f);
  t.angle = positive_or("tool mesh angle", 20.0f);
  for (int i = 0; i < TOOLMESH_PARTS; ++i) {
    t.part_max_size[i] = t.max_size;
    t.part_min_size[i] = t.min_size;
    t.part_chordal[i] = t.chordal;
    t.part_angle[i] = t.angle;
  }

  ARCFITPARAM.max_radius = positive_or("arc fit maximum radius", 35.0f);
  ARCFITPARAM.min_radius = positive_or("arc fit minimum radius", 0.5f);
  ARCFITPARAM.deviation = positive_or("arc fit radius deviation", 0.2f);
  ARCFITPARAM.min_chord = positive_or("arc fit minimum chord", 1.0f);
}
