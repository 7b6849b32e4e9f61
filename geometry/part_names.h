// Part names as the surface topology and the translators compare them.
#pragma once

// 1 when a part of that name (at most 8 characters, compared on 8
// characters after dropping the trailing blanks of the stored name)
// exists, else 0; an empty or null name gives 0.
int part_name_exists(const char* name);
