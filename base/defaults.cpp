#include "base/defaults.h"

namespace {

void default_load_defaults() {}
void default_free_defaults() {}
void default_get_default_int(const char* key, int key_length, int& state, int& value) { state = -1; }
void default_get_default_float(const char* key, int key_length, int& state, float& value) {
  state = -1;
}
void default_get_default_str(const char* key, int key_length, int& state, char* text) { state = -1; }

constexpr DefaultsService DEFAULTS = {
    default_load_defaults,     default_free_defaults,   default_get_default_int,
    default_get_default_float, default_get_default_str,
};

}  // namespace

DefaultsService DEFAULTSSVC = DEFAULTS;

void reset_defaults_service() { DEFAULTSSVC = DEFAULTS; }

void load_defaults() { DEFAULTSSVC.load_defaults(); }
void free_defaults() { DEFAULTSSVC.free_defaults(); }
void get_default_int(const char* key, int key_length, int& state, int& value) {
  DEFAULTSSVC.get_default_int(key, key_length, state, value);
}
void get_default_float(const char* key, int key_length, int& state, float& value) {
  DEFAULTSSVC.get_default_float(key, key_length, state, value);
}
void get_default_str(const char* key, int key_length, int& state, char* text) {
  DEFAULTSSVC.get_default_str(key, key_length, state, text);
}
