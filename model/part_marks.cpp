#include "model/part_marks.h"

#include "model/store.h"

namespace {
bool in_rows(int a) { return a >= 1 && a <= PART_SLOTS; }
}  // namespace

void mark_dfe_part(int a) {
  if (in_rows(a)) PARTDFEMARK[a] = 1;
}
void unmark_dfe_part(int a) {
  if (in_rows(a)) PARTDFEMARK[a] = 0;
}
int is_dfe_part_marked(int a) { return in_rows(a) && PARTDFEMARK[a] == 1 ? 1 : 0; }
void clear_dfe_part_marks() {
  for (int a = 1; a <= PART_SLOTS; ++a) PARTDFEMARK[a] = 0;
}
void set_dfe_part_mark_from_word(int w, int a) {
  if (in_rows(a)) PARTDFEMARK[a] = w / 10;
}
void set_part_thickness(int a, float t) {
  if (in_rows(a)) PARTTHICK[a] = t;
}
