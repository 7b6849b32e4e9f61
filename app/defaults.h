// Default settings: named, typed options read from the default files.
#pragma once

void get_default_int(const char* key, int key_length, int& state, int& value);
void get_default_float(const char* key, int key_length, int& state, float& value);
void get_default_str(const char* key, int key_length, int& state, char* text);
void load_defaults();
