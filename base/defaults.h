// The default settings (app/defaults.h), read by key. The frame installs its
// settings list at start-up; without it no key is found (state -1) and
// nothing is loaded.
#pragma once

constexpr int DEFAULT_VALUE_SIZE = 80;  // bytes of a value

// Rebuilds the list from the built-in table and the three files, then
// applies it; free_defaults releases the list.
void load_defaults();
void free_defaults();
// Readers by key (a lower-cased prefix of the stored key; the key length is
// not used, the key is zero-terminated). state: -1 not found, -2 found but
// without a value of the wanted type, otherwise the fixed flag (0 or 1).
// The value is filled only when the setting has the reader's type; text
// receives at most DEFAULT_VALUE_SIZE bytes, the zero included.
void get_default_int(const char* key, int key_length, int& state, int& value);
void get_default_float(const char* key, int key_length, int& state, float& value);
void get_default_str(const char* key, int key_length, int& state, char* text);

// The routines above go through this table; each slot starts at a default
// that is safe without a frame, and reset_defaults_service() puts them all back.
struct DefaultsService {
  void (*load_defaults)();
  void (*free_defaults)();
  void (*get_default_int)(const char*, int, int&, int&);
  void (*get_default_float)(const char*, int, int&, float&);
  void (*get_default_str)(const char*, int, int&, char*);
};
extern DefaultsService DEFAULTSSVC;
void reset_defaults_service();
