// The user's default settings (the defaults file of the installation and the
// user's own), read by key. The frame installs its settings list at
// start-up; without it no key is set (state 0) and nothing is loaded.
#pragma once

constexpr int DEFAULT_VALUE_SIZE = 80;  // bytes of a value

void load_defaults();
void free_defaults();
// Readers: state 0 when the key is not set; the value only when the
// setting has the reader's type.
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
