// The category file of a CAD import: the categories (layers) of the CAD
// model that the translator program found and four translation options,
// written by the translator, edited by the user, read by the translator.
#pragma once

constexpr int CATEGORY_NAME_MAX = 64;  // characters of a name and of a text

struct CategoryEntry {
  char name[CATEGORY_NAME_MAX + 1];
  char state;  // '1' ticked, '0' not; written back as read unless changed
  char text[CATEGORY_NAME_MAX + 1];  // carried through unchanged
};

struct CategoryInfo {
  int count = 0;
  int include_invisible = 1;
  int tip_jack = 1;
  int offset_direction = 1;
  int select_all = 1;  // while 1 the category list of the dialog is inactive
  char path[1024] = {};
  CategoryEntry* entries = nullptr;  // count entries
};

// Reads info.path: 1, or 0 when it cannot be opened, does not begin with
// the header line, or counts more categories than it holds (nothing is
// allocated then). The entries are allocated here; free_category_info
// releases them.
int read_category_file(CategoryInfo& info);
// Writes the file anew: 1, or 0 when it cannot be created or written.
int write_category_file(const CategoryInfo& info);
void free_category_info(CategoryInfo& info);
