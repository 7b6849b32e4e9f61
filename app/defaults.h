// Default settings: 159 named, typed options with built-in values (DEFKEYS),
// overridden by the files "kestrovadefault" of the product folder
// (KESTROVA_PATH), of the user's documents folder and of the working folder,
// in that order. The settings live in a list; any part of the system reads a
// value by key (a lower-cased prefix of the stored key) and gets a state:
// -1 not found, -2 found but without a value of the wanted type, otherwise
// the fixed flag (0 or 1).
#pragma once

#include "analysis/analysis_setup.h"
#include "base/defaults.h"

constexpr int DEFKEY_COUNT = 159;
constexpr int DEFAULT_KEY_SIZE = 80;    // characters of a key, the zero included
constexpr int DEFAULT_LINE_MAX = 81;    // characters of a file line that are read

// Setting types and the fixed mark (the flags of a setting).
constexpr int DEFAULT_FIXED = 1;
constexpr int DEFAULT_INT = 2;
constexpr int DEFAULT_FLOAT = 4;
constexpr int DEFAULT_STRING = 8;
constexpr int DEFAULT_PATH = 16;
constexpr int DEFAULT_TYPES = DEFAULT_INT | DEFAULT_FLOAT | DEFAULT_STRING | DEFAULT_PATH;

// One row of the built-in table.
struct DefaultKeyDef {
  const char* key;  // lower case, at most 79 characters
  int type;         // DEFAULT_INT, DEFAULT_FLOAT, DEFAULT_STRING or DEFAULT_PATH
  int int_value;
  float float_value;
  const char* text_value;
};
extern const DefaultKeyDef DEFKEYS[DEFKEY_COUNT];

// One setting of the list.
struct DefaultSetting {
  char key[DEFAULT_KEY_SIZE];
  union {
    int i;
    float f;
    char text[DEFAULT_VALUE_SIZE];
  } value;
  int flags;  // DEFAULT_FIXED | one type
  DefaultSetting* next;
};

extern DefaultSetting* DEFAULTS;  // head of the list, null before load_defaults
extern int DEFUSERFILE;           // 1 while the user's file is read

// The readers by key are in base/defaults.h. The state of a key alone.
void get_default_state(const char* key, int& state);
// The lookup behind the readers: each out may be null.
void lookup_default(const char* key, int& state, int* int_out, float* float_out, char* text_out);

// Releases the fixed mark of the first setting whose key begins with key.
// The setting keeps its type and value.
void clear_default_flags(const char* key);
// Replaces the value and flags of the first setting whose key begins with
// the setting's key (the value taken by the stored setting's type), or
// appends a copy. 1 stored, 0 not (empty key, no memory).
int store_default(const DefaultSetting& setting);
void seed_defaults();

// Reads one default file into the list; 1 read, 0 when it cannot be opened.
int read_default_file(const char* path);
// Parses one line of a default file (at most DEFAULT_LINE_MAX characters, no
// line end) into a setting; 1 when it is a setting line of a known key.
int parse_default_line(const char* line, DefaultSetting& out);
// Writes "kestrovadefault" in the working folder from the list; 1 written.
int write_default_file();
// Writes the list to path in the default-file form; 1 written.
int write_default_file_to(const char* path);
// The first existing "kestrovadefault" of the working folder, the documents
// folder and the product folder; 0 and the path, or -1.
int find_default_file(char* path, int size);

// load_defaults (base/defaults.h) rebuilds the list from the table and the
// three files, then applies it.
// Copies the settings into the globals of the areas that use them.
void apply_defaults();

// ---------------------------------------------------------------------------
// Globals of other areas that apply_defaults writes. They are defined here
// until the areas that own them are built (then their definitions move
// there).

extern int SHADEEDGES;  // 1: element edges drawn on shaded surfaces

// File filters of the file chooser, in this order.
enum FileFilterIndex {
  FILTER_ABAQUS, FILTER_INDEX, FILTER_BINARY, FILTER_DYNA3D, FILTER_FCRASH, FILTER_NASTRAN,
  FILTER_PAMCRASH, FILTER_RADIOSS, FILTER_LINE_DATA, FILTER_IGES, FILTER_VDA, FILTER_DXF,
  FILTER_STL, FILTER_NIKE3D, FILTER_DYNAIN, FILTER_MATERIAL, FILTER_LOAD_CURVE,
  FILTER_COUNT
};
extern char FILEFILTERS[FILTER_COUNT][10];

constexpr int TOOLMESH_PARTS = 1000;
struct ToolMeshParams {
  float max_size, min_size, chordal, angle;
  float part_max_size[TOOLMESH_PARTS];
  float part_min_size[TOOLMESH_PARTS];
  float part_chordal[TOOLMESH_PARTS];
  float part_angle[TOOLMESH_PARTS];
};
extern ToolMeshParams TOOLMESHPARAM;

struct ArcFitParams {
  float max_radius, min_radius, deviation, min_chord;
};
extern ArcFitParams ARCFITPARAM;

// Activates the LINE and SURFACE display toggles by SHOWLN and SHOWSF; the
// side panel provides it (nothing happens without one).
void enable_display_toggles();
