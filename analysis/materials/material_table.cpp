#include "analysis/materials/material_table.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "analysis/materials/material_pages.h"
#include "base/messages.h"
#include "base/questions.h"
#include "graphics/primitives.h"
#include "model/store.h"

int CURMAT = 0;
int MATMAX = 100;
const int MATLIBTYPES[MATTYPE_COUNT] = {1, 12, 18, 24, 36, 37, 39, 64, 103, 113, 122, 123, 125, 133};

// The part operations read the names under this name.
char (&MATNAME)[MAT_MAX + 1][8] = MATTAB.name;

namespace {

constexpr int MSG_TABLE_FULL = 102955;

bool blank(const char* name) {
  for (int k = 0; k < 8; ++k)
    if (name[k] != ' ' && name[k] != '\0') return false;
  return true;
}

int capacity() { return std::min(MATMAX, MAT_MAX); }

void table_full() {
  char text[16];
  std::snprintf(text, sizeof text, "%4d", MATMAX);
  ring_bell();
  print_msg(MSG_TABLE_FULL, text);
}

int find_name(const char* name) {
  for (int i = 1; i <= NMAT; ++i)
    if (std::memcmp(MATTAB.name[i], name, 8) == 0) return i;
  return 0;
}

}  // namespace

int material_type_item(int type) {
  for (int k = 0; k < MATTYPE_COUNT; ++k)
    if (MATLIBTYPES[k] == type) return k;
  return -1;
}

void add_material_name(const char* name, int& index, int& flag) {
  if (const int found = find_name(name)) {
    index = found;
    flag = 1;
    return;
  }
  if (flag < 0) return;
  if (NMAT >= capacity()) {
    table_full();
    flag = -24;
    return;
  }
  const int n = ++NMAT;
  std::memcpy(MATTAB.name[n], name, 8);
  MATDEF[n] = 1;
  MATMID[n] = ++MATMID[0];
  std::memset(MATTITLE[n], ' ', sizeof MATTITLE[n]);
  index = n;
  flag = -1;
}

void create_material(char* name, const int& type, int& status) {
  if (material_type_item(type) < 0) {
    status = -3;
    return;
  }
  if (blank(name)) {
    status = -1;
    return;
  }
  if (find_name(name)) {
    status = -4;
    return;
  }
  if (NMAT >= capacity()) {
    table_full();
    status = -24;
    return;
  }
  int n = 0, flag = 0;
  add_material_name(name, n, flag);
  MATDEF[n] = 1;
  MATTYPE[n] = type;
  CURMAT = n;
  if (n == 1) {
    MATCOLOR[1] = 1;
  } else {
    const int next = MATCOLOR[n - 1] + 1;
    MATCOLOR[n] = next > 15 ? MATCOLOR[n - 1] - 14 : next;
  }
  std::fill(std::begin(MATREC[n]), std::end(MATREC[n]), 0.0f);
  int ok = 0;
  MATPAGE(CURMAT, MATTAB.name[n], MATTYPE[n], MATTITLE[n], MATREC[n], ok);
  if (MATTYPE[CURMAT] != 0 && ok != 0) {
    std::memcpy(name, MATTAB.name[CURMAT], 8);
    status = 1;
    return;
  }
  --NMAT;
  --CURMAT;
  --MATMID[0];
  status = -5;
}

void edit_material_page(const int& n) {
  if (n < 1 || n > NMAT) return;
  IDRAW = 2;
  int ok = 0;
  MATPAGE(n, MATTAB.name[n], MATTYPE[n], MATTITLE[n], MATREC[n], ok);
  IDRAW = -1;
}

void remove_material(const int& which, int& result) {
  const int n = which;  // the caller may pass CURMAT itself, which changes below
  result = 0;
  if (n < 1 || n > NMAT) return;
  for (int p = 1; p <= std::min(NPART, PART_SLOTS); ++p) {
    if (PARTMAT[p] == n) PARTMAT[p] = 0;
    else if (PARTMAT[p] > n) --PARTMAT[p];
  }
  if (n < NMAT) {
    for (int i = n; i < NMAT; ++i) {
      MATDEF[i] = MATDEF[i + 1];
      MATMID[i] = MATMID[i + 1];
      std::memcpy(MATTAB.name[i], MATTAB.name[i + 1], 8);
      std::memcpy(MATTITLE[i], MATTITLE[i + 1], sizeof MATTITLE[i]);
    }
    // The colours move down over every slot, so the materials keep theirs
    // and the next new ones take the colours they would have taken.
    for (int i = n; i < MAT_MAX; ++i) MATCOLOR[i] = MATCOLOR[i + 1];
    MATCOLOR[MAT_MAX] = MATCOLOR[MAT_MAX - 1] + 4 > 14 ? 1 : MATCOLOR[MAT_MAX - 1] + 4;
  }
  if (CURMAT == n) CURMAT = 0;
  else if (CURMAT > n) --CURMAT;
  if (n < NMAT) {
    for (int i = n; i < NMAT; ++i) {
      std::copy(std::begin(MATREC[i + 1]), std::end(MATREC[i + 1]), MATREC[i]);
      MATTYPE[i] = MATTYPE[i + 1];
    }
  }
  --NMAT;
  int highest = 0;
  for (int i = 1; i <= NMAT; ++i) highest = std::max(highest, MATMID[i]);
  MATMID[0] = highest;
  result = 1;
}

void select_blank_material(int& material) { choose_material(material); }
