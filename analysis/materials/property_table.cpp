// The property table: lookup, creation with the page, deletion and the
// colour hook.
#include "analysis/materials/property_table.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "analysis/materials/section_pages.h"
#include "base/messages.h"
#include "graphics/primitives.h"
#include "model/db_tables.h"
#include "model/store.h"

namespace {

constexpr int MSG_NAME_USED = 100636;
constexpr int MSG_PAGE_CANCELLED = 102747;
constexpr int MSG_TABLE_FULL = 102749;
constexpr int COLOUR_SLOTS = MAT_MAX;  // the colour table's slots 1 .. 1000

bool blank_name(const char* name) {
  for (int i = 0; i < 8; ++i)
    if (name[i] != ' ' && name[i] != 0) return false;
  return true;
}

int capacity() { return std::clamp(PROPCAP > 0 ? PROPCAP : MAT_MAX, 1, MAT_MAX); }

void table_full() {
  ring_bell();
  char text[16];
  std::snprintf(text, sizeof text, "%4d", capacity());
  print_msg(MSG_TABLE_FULL, text);
}

// Element types whose record holds a section ID, and the word (0-based).
int section_word(int type) {
  if (type == 1 || type == 11 || type == 12 || type == 13 || (type >= 21 && type <= 25)) return 4;
  if (type == 7) return 5;
  return -1;
}

bool supported_kind(int kind) {
  return (kind >= 1 && kind <= 16) || kind == 25 || kind == 26 || kind == 33 || kind == 37 || kind == 38;
}

}  // namespace

void FINDPROPNAME(const char* name, int& index, int& flag) {
  const int n = std::clamp(NPROP, 0, MAT_MAX);
  for (int k = 1; k <= n; ++k)
    if (std::memcmp(PROPNAME[k], name, 8) == 0) {
      index = k;
      flag = 1;
      return;
    }
  if (flag < 0) return;
  if (n >= capacity()) {
    table_full();
    flag = -2;
    return;
  }
  const int k = n + 1;
  NPROP = k;
  std::memcpy(PROPNAME[k], name, 8);
  PROPDEF[k] = 1;
  PROPPID[k] = ++MAXSECID;
  std::memset(PROPTITLE[k], ' ', sizeof PROPTITLE[k]);
  index = k;
  flag = -1;
}

void create_property(char* name, const int& kind, int& status) {
  if (blank_name(name)) {
    status = -1;
    return;
  }
  if (!supported_kind(kind)) {
    status = -3;
    return;
  }
  int index = 0, flag = -1;
  FINDPROPNAME(name, index, flag);
  if (flag == 1) {
    ring_bell();
    print_msg(MSG_NAME_USED, "");
    status = -4;
    return;
  }
  flag = 0;
  FINDPROPNAME(name, index, flag);
  if (flag != -1) {
    status = -2;
    return;
  }
  const int k = index;
  CURPROP = k;
  PROPDEF[k] = 1;
  std::fill(std::begin(PROPREC[k]), std::end(PROPREC[k]), 0.0f);
  PROPTYPE[k] = 0;
  if (kind == 37)
    PROPREC[k][0] = 1;
  else if (kind == 38)
    PROPREC[k][0] = 2;
  else if (kind != 33)
    PROPREC[k][0] = static_cast<float>(kind);
  int page = -1;
  if (kind == 33)
    DBPROPPAGE(CURPROP, page);
  else if (kind == 37)
    TSHELLSECPAGE(CURPROP, PROPNAME[k], PROPTYPE[k], PROPTITLE[k], PROPREC[k], page);
  else if (kind == 38)
    SOLIDSECPAGE(CURPROP, PROPNAME[k], PROPTYPE[k], PROPTITLE[k], PROPREC[k], page);
  else
    SHELLSECPAGE(CURPROP, PROPNAME[k], PROPTYPE[k], PROPTITLE[k], PROPREC[k], page);
  if (PROPTYPE[k] != 0 && page != 0) {
    CURPROP = NPROP;
    PROPDEF[k] = 1;
    std::memcpy(name, PROPNAME[k], 8);
    status = 1;
    return;
  }
  // Taken back: the name, the ID and the current property.
  print_msg(MSG_PAGE_CANCELLED, "");
  std::memset(PROPNAME[k], ' ', 8);
  PROPDEF[k] = 0;
  CURPROP = k - 1;
  NPROP = k - 1;
  MAXSECID = std::max(MAXSECID - 1, 0);
  status = -5;
}

void edit_property(const int& k, const int& code) { PROPPAGE(k, code); }

void delete_property(const int& k, int& result) {
  result = 0;
  if (k < 1 || k > NPROP) return;
  REMOVEPROP(k);
  result = 1;
}

void REMOVEPROP(const int& k) {
  const int n = NPROP;
  if (k < 1 || k > n) return;
  // Parts: references to k go, later ones move down with the rows.
  for (int p = 1; p <= std::clamp(NPART, 0, PART_SLOTS); ++p) {
    if (PARTPROP[p] == k)
      PARTPROP[p] = 0;
    else if (PARTPROP[p] > k)
      --PARTPROP[p];
  }
  // Elements that name the section by its ID lose it.
  const int id = PROPPID[k];
  for (int e = 1; e <= std::clamp(NELEM, 0, ELEM_SLOTS); ++e) {
    if (ELEMREC[e][0] <= 0) continue;
    const int w = section_word(ELTYPE(ELCODE[e]));
    if (w >= 0 && ELEMREC[e][w] == id) ELEMREC[e][w] = 0;
  }
  if (k < n) {
    for (int i = k; i < n; ++i) {
      PROPDEF[i] = PROPDEF[i + 1];
      PROPPID[i] = PROPPID[i + 1];
      std::memcpy(PROPNAME[i], PROPNAME[i + 1], 8);
      std::memcpy(PROPTITLE[i], PROPTITLE[i + 1], 80);
      std::memcpy(PROPREC[i], PROPREC[i + 1], sizeof PROPREC[i]);
      PROPTYPE[i] = PROPTYPE[i + 1];
    }
    // Every remaining property keeps its colour; the last slot takes a new one.
    for (int i = k; i < COLOUR_SLOTS; ++i) PROPCOLOR[i] = PROPCOLOR[i + 1];
    PROPCOLOR[COLOUR_SLOTS] = PROPCOLOR[COLOUR_SLOTS - 1] + 4 > 14 ? 1 : PROPCOLOR[COLOUR_SLOTS - 1] + 4;
  }
  std::memset(PROPNAME[n], ' ', 8);
  std::memset(PROPTITLE[n], ' ', 80);
  PROPDEF[n] = 0;
  if (CURPROP == k)
    CURPROP = 0;
  else if (CURPROP > k)
    --CURPROP;
  NPROP = n - 1;
  int largest = 0;
  for (int i = 1; i <= NPROP; ++i) largest = std::max(largest, PROPPID[i]);
  MAXSECID = largest;
}

void SETPROPCOLOR(const int& k) {
  constexpr int primary[5] = {1521, 1522, 1524, 1525, 1526};
  constexpr int saved[5] = {1534, 1535, 1537, 1538, 1539};
  if (GATTR[1544] != -1) {  // saved once, as the part colours are
    for (int i = 0; i < 5; ++i) GATTR[saved[i]] = GATTR[primary[i]];
    GATTR[1544] = -1;
  }
  const int c = k < 1 || k > COLOUR_SLOTS ? 15 : PROPCOLOR[k];
  for (int slot : primary) GATTR[slot] = c;
}

int section_index_of_id(int id) {
  if (id < 1) return 0;
  for (int k = 1; k <= NPROP; ++k)
    if (PROPPID[k] == id) return k;
  return 0;
}

int section_colour(int s) { return s >= 1 && s <= NPROP ? PROPCOLOR[s] : 15; }

int other_property_named(int k) {
  if (k < 1 || k > NPROP) return 0;
  for (int j = 1; j <= NPROP; ++j)
    if (j != k && std::memcmp(PROPNAME[j], PROPNAME[k], 8) == 0) return j;
  return 0;
}
