// Profile data section of the database file (section routines in
// model/db_sections.h): the profile text records of die-face design stored
// as framed binary records.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "model/db_format.h"

// Converts the text record that begins with `line` (its continuation lines
// are read from `text`) into its binary records. 1, or -1 when a
// continuation line is missing or unreadable (nothing written then).
int convert_profile_record(DbFile& f, FILE* text, char* line);
// Scan the lines of a type 1/6 or type 5 record starting with `line` into
// words (int32 or float32 bits, in line order, leading numbers dropped).
int parse_profile_group_lines(FILE* text, const char* line, std::vector<std::uint32_t>& words);
int parse_profile_type5_lines(FILE* text, const char* line, std::vector<std::uint32_t>& words);

// Operations of the profile data (die-face design). Until that component
// is linked, a stand-in keeps the profile text (the lines after the first
// line of the text file, the end line included) in PROFILE_TEXT.
void write_profile_out_tmp(int& out);
void get_profile_ring_flag(int& out);
void free_all_profile_data();
void read_profile_in_tmp(int& out);
extern std::string PROFILE_TEXT;
