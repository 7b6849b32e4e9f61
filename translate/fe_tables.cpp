#include "translate/fe_tables.h"

#include <algorithm>
#include <cstring>

#include "translate/fe_text.h"

int SRCFMT = 2;

namespace {

int add_record(MatTable& t, int& count, std::string_view name) {
  if (count >= MAT_MAX) return 0;
  const int n = ++count;
  const std::string n8 = fetext::name8(name);
  std::memcpy(t.name[n], n8.data(), 8);
  std::memset(t.title[n], ' ', sizeof t.title[n]);
  std::memcpy(t.title[n], n8.data(), 8);
  std::fill(std::begin(t.parm[n]), std::end(t.parm[n]), 0.0f);
  t.type[n] = 0;
  t.row1[n] = n;
  t.row1[0] = std::max(t.row1[0], n);
  t.row2[n] = 1;
  t.row3[n] = 0;
  t.row4[n] = 0;
  return n;
}

int find_record(const MatTable& t, int count, std::string_view name, bool last) {
  const std::string n8 = fetext::name8(name);
  int found = 0;
  for (int i = 1; i <= count; ++i)
    if (std::memcmp(t.name[i], n8.data(), 8) == 0) {
      found = i;
      if (!last) break;
    }
  return found;
}

}  // namespace

int add_fe_material(std::string_view name) {
  const int n = add_record(MATTAB, NMAT, name);
  if (n > 0) MATTAB.type[n] = 100;
  return n;
}

int add_fe_section(std::string_view name) { return add_record(PROPTAB, NPROP, name); }

int find_fe_material(std::string_view name, bool last) { return find_record(MATTAB, NMAT, name, last); }
int find_fe_section(std::string_view name, bool last) { return find_record(PROPTAB, NPROP, name, last); }
