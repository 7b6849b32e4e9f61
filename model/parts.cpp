#include "model/parts.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/messages.h"
#include "edit/node_compaction.h"
#include "geometry/line_surface.h"
#include "graphics/graphics.h"
#include "graphics/model_display.h"
#include "model/compaction.h"
#include "model/db_sections_process.h"
#include "model/store.h"

namespace {

constexpr int CYCLE[13] = {1, 5, 9, 13, 4, 8, 12, 3, 7, 11, 2, 6, 10};

bool part_ok(int a) { return a >= 1 && a <= NPART && a <= PART_SLOTS; }
int nparts() { return std::clamp(NPART, 0, PART_SLOTS); }

// A text cut to 8 characters (at a terminator, or the given length) and
// blank padded.
void pad_name(const char* name, int length, char* out) {
  std::memset(out, ' ', PARTNAME_LEN);
  if (!name) return;
  for (int k = 0; k < PARTNAME_LEN && k < length && name[k]; ++k) out[k] = name[k];
}

// Blank-padded equality of two 8-character fields (a zero byte counts as a
// blank).
bool same_name(const char* a, const char* b) {
  for (int k = 0; k < PARTNAME_LEN; ++k) {
    char x = a[k] ? a[k] : ' ', y = b[k] ? b[k] : ' ';
    if (x != y) return false;
  }
  return true;
}

// A stored name without trailing blanks.
std::string stripped(const char* field, int length = PARTNAME_LEN) {
  std::string s;
  for (int k = 0; k < length && field[k]; ++k) s += field[k];
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
  return s;
}

// The ID rule: the larger of MAXPID + 1 and MAXPRID, which both take.
int next_part_id() {
  const int id = std::max(MAXPID + 1, MAXPRID);
  MAXPID = MAXPRID = id;
  return id;
}

// Opens, sets up and posts the graphics structure of part n.
void make_part_struct(int n, bool polygon_mode) {
  const int s = part_structure_number(n);
  open_struct(s);
  if (polygon_mode) {
    const int mode = (DISPOPT[4] == -1 || DISPOPT[4] == 0) ? 1 : 2;
    set_polygon_mode(mode);
  }
  const int model_space = 1;
  set_struct_space(model_space);
  close_struct();
  post_struct(s);
}

bool name_in_use(const char* padded) {
  for (int i = 1; i <= nparts(); ++i)
    if (same_name(PARTNAME[i], padded)) return true;
  return false;
}

void add_named_part(const char* name, const int& id, const int& colour, int& status, int length,
                    bool make_current) {
  char padded[PARTNAME_LEN];
  pad_name(name, length, padded);
  status = -1;
  int f = name_in_use(padded) ? -1 : 1;
  for (int i = 1; i <= nparts(); ++i)
    if (PARTID[i] == id) {
      if (f == -1) f = -3;
      else if (f == 1) f = -2;
    }
  if (f < 0) {
    status = f;
    return;
  }
  status = 1;
  if (NPART >= PARTCAP || NPART >= PART_SLOTS) {
    status = PART_TABLE_FULL;
    ring_bell();
    store_msg(101265, "");
    return;
  }
  const int n = NPART + 1;
  NPART = n;
  std::memcpy(PARTNAME[n], padded, PARTNAME_LEN);
  PARTID[n] = next_part_id();
  PARTSER[n] = ++PSERCNT;
  PARTON[n] = 1;
  const int keep = CURPART;
  CURPART = n;
  if (id != 0) {
    PARTID[n] = id;
    // Automatic IDs must never reach an ID given here.
    MAXPID = MAXPRID = std::max(MAXPID, id);
  } else {
    for (bool again = true; again;) {
      again = false;
      for (int i = 1; i < n; ++i)
        if (PARTID[i] == PARTID[n]) {
          ++PARTID[n];
          again = true;
        }
    }
    MAXPID = MAXPRID = std::max(MAXPID, PARTID[n]);
  }
  GATTR[n] = colour;
  PARTR3[n] = 0;
  if (make_current) show_current_label();
  make_part_struct(n, make_current);
  if (!make_current) CURPART = keep;
  redraw_graphics();
}

}  // namespace

// ---------------------------------------------------------------------------
// Kernel routines.

void NEWPARTCOL(int& colour, const int& n) {
  if (n < 0) {
    colour = 1;
    return;
  }
  const int k = n % 13;  // 0-based cycle position
  const int c = CYCLE[k];
  if (NPART < 13) {
    bool used[13] = {};
    for (int i = 1; i <= nparts(); ++i)
      for (int p = 0; p < 13; ++p)
        if (CYCLE[p] == GATTR[i]) {
          used[p] = true;
          break;
        }
    if (!used[k]) {
      colour = c;
      return;
    }
    for (int p = 0; p < 13; ++p)
      if (!used[p]) {
        colour = CYCLE[p];
        return;
      }
  }
  colour = (NPART >= 1 && c == GATTR[std::min(NPART, PART_SLOTS)]) ? CYCLE[(k + 1) % 13] : c;
}

void FINDADDPART(const char* name, int& index, int& flag, int length) {
  char padded[PARTNAME_LEN];
  pad_name(name, length, padded);
  for (int i = 1; i <= nparts(); ++i)
    if (same_name(PARTNAME[i], padded)) {
      index = i;
      flag = 1;
      return;
    }
  if (flag < 0) return;
  if (NPART >= PARTCAP || NPART >= PART_SLOTS) {
    flag = -2;
    ring_bell();
    store_msg(101265, "");
    return;
  }
  const int n = ++NPART;
  std::memcpy(PARTNAME[n], padded, PARTNAME_LEN);
  PARTON[n] = 1;
  PARTID[n] = next_part_id();
  PARTSER[n] = ++PSERCNT;
  index = n;
  flag = -1;
}

void GETPART(int& index, const char* name, int length) {
  int colour = 0;
  const int before = NPART;
  NEWPARTCOL(colour, before);
  int flag = 1;
  FINDADDPART(name, index, flag, length);
  if (flag == -1) {
    const int n = index;
    PARTON[n] = 1;
    PARTR3[n] = 4;
    GATTR[n] = colour;
    make_part_struct(n, true);
    show_current_label();
  } else if (flag == -2) {
    index = CURPART;
  }
}

void ADDNAMEDPART2(const char* name, const int& id, const int& colour, int& status, int length) {
  add_named_part(name, id, colour, status, length, true);
}

void ADDNAMEDPART(const char* name, const int& id, const int& colour, int& status, int length) {
  add_named_part(name, id, colour, status, length, false);
}

// ---------------------------------------------------------------------------
// Counters and rows.

int get_part_count() { return NPART; }
void set_part_count(int n) { NPART = n; }
int get_part_capacity() { return PARTCAP; }
int get_current_part() { return CURPART; }
void set_current_part(int i) {
  CURPART = i;
  show_current_label();
}

int get_part_name(int a, char* out) {
  out[0] = '\0';
  if (!part_ok(a)) return 0;
  std::memcpy(out, PARTNAME[a], PARTNAME_LEN);
  out[PARTNAME_LEN] = '\0';
  return 1;
}

int set_part_name(int a, const char* name) {
  if (!part_ok(a)) return 0;
  // Blank padded like every name the kernel stores and compares.
  pad_name(name, PARTNAME_LEN, PARTNAME[a]);
  return 1;
}

int get_part_id(int a) { return part_ok(a) ? PARTID[a] : -1; }
int get_part_serial(int a) { return part_ok(a) ? PARTSER[a] : -1; }

int find_part_by_id(int id) {
  for (int i = 1; i <= nparts(); ++i)
    if (PARTID[i] == id) return i;
  return -1;
}

int find_part_by_serial(int serial) {
  for (int i = 1; i <= nparts(); ++i)
    if (PARTSER[i] == serial) return i;
  return -1;
}

int find_part_index_by_name(const char* name) {
  if (!name || NPART <= 0) return -1;
  const std::string want = stripped(name, int(strnlen(name, PARTNAME_LEN)));
  for (int i = 1; i <= nparts(); ++i)
    if (stripped(PARTNAME[i]) == want) return i;
  return -1;
}

int get_part_color(int a) {
  if (!part_ok(a)) return -1;
  return PARTON[a] == 0 ? 15 : GATTR[a];
}

int get_part_shown(int a) { return a >= 0 && a <= PART_SLOTS ? PARTON[a] : 0; }
void set_part_shown(int a, int v) {
  if (part_ok(a)) PARTON[a] = v;
}

void get_part_shown_flags(int n, int* out) {
  for (int i = 1; i <= std::min(n, PART_SLOTS); ++i) out[i - 1] = PARTON[i];
}

void set_parts_shown_flags(int n, const int* flags, int redraw) {
  for (int i = 1; i <= std::min(n, PART_SLOTS); ++i) {
    const bool changed = PARTON[i] != flags[i - 1];
    PARTON[i] = flags[i - 1];
    if (changed && redraw > 0) REDRAWPART(i, 2);
  }
  redraw_graphics();
}

void set_parts_shown(const int* index, int n, int v, int redraw) {
  for (int k = 0; k < n; ++k) {
    const int a = index[k];
    if (!part_ok(a)) continue;
    const bool changed = PARTON[a] != v;
    PARTON[a] = v;
    if (changed && redraw > 0) REDRAWPART(a, 2);
  }
}

void get_parts_shown_list(const int* index, int n, int* out) {
  for (int k = 0; k < n; ++k) out[k] = part_ok(index[k]) ? PARTON[index[k]] : 0;
}

void set_all_parts_shown(int v) {
  for (int i = 1; i <= nparts(); ++i) PARTON[i] = v;
}

void show_all_parts(int flag) {
  for (int i = 1; i <= nparts(); ++i) PARTON[i] = (flag != 0 || i == CURPART) ? 1 : 0;
}

int get_part_role(int a) { return a < 1 || a > PART_SLOTS ? 0 : PARTROLE[a]; }
int get_current_part_kind() { return PARTR3[std::clamp(CURPART, 0, PART_SLOTS)]; }
void set_current_part_kind(int v) { PARTR3[std::clamp(CURPART, 0, PART_SLOTS)] = v; }

int check_current_part_kind(int source_elem) {
  const int t = source_elem >= 1 && source_elem <= NELEM ? ELTYPE(ELCODE[source_elem]) : 0;
  int& k = PARTR3[std::clamp(CURPART, 0, PART_SLOTS)];
  if (k <= 0) {
    k = t == ELT_SHELL ? ELT_SOLID : ELT_SHELL;
    return 0;
  }
  if (t != ELT_SHELL) return 0;
  if (k == ELT_SHELL) {
    store_msg(101872, "");
    return -1;
  }
  if (k == ELT_SOLID) {
    store_msg(101802, "");
    return -1;
  }
  return 0;
}

int part_role_has_entities(int role, int kind) {
  if (role < 1 || role > 1000) return -1;
  for (int p = 1; p <= nparts(); ++p) {
    if (PARTROLE[p] != role) continue;
    if (kind == 1) {
      for (int i = 1; i <= NLINE && i <= LINE_SLOTS; ++i)
        if (IMOD1000(LINEPK[i]) == p) return 0;
    } else if (kind == 2) {
      for (int e = 1; e <= NELEM && e <= ELEM_SLOTS; ++e) {
        const unsigned char* c = ELCODE[e];
        if (ELPART(c) == p && ELTYPE(c) == ELT_SHELL && (ELNNODE(c) == 3 || ELNNODE(c) == 4))
          return 0;
      }
    } else if (kind == 3) {
      for (int s = 1; s <= NSURF && s <= SURF_SLOTS; ++s)
        if (SURFREC[s][1] == p) return 0;
    }
  }
  return -1;
}

// ---------------------------------------------------------------------------
// Creation.

int add_part(const char* name) {
  if (NPART >= PARTCAP || NPART >= PART_SLOTS) return -1;
  int colour = 0;
  const int before = NPART;
  NEWPARTCOL(colour, before);
  const int n = ++NPART;
  pad_name(name, PARTNAME_LEN, PARTNAME[n]);
  PARTON[n] = 1;
  PARTSER[n] = ++PSERCNT;
  PARTID[n] = next_part_id();
  PARTR3[n] = 4;
  GATTR[n] = colour;
  make_part_struct(n, false);
  return n;
}

int get_or_add_part(const char* name) {
  char padded[PARTNAME_LEN];
  pad_name(name, PARTNAME_LEN, padded);
  int index = 0;
  GETPART(index, padded, PARTNAME_LEN);
  return index;
}

namespace {

int temp_part(bool current) {
  int colour = 0;
  const int before = NPART;
  NEWPARTCOL(colour, before);
  const int id = MAXPID + 1;
  char name[16];
  bool found = false;
  for (int k = 0; k < 1000000 && !found; ++k) {
    std::snprintf(name, sizeof name, "TPT%05d", k);
    char padded[PARTNAME_LEN];
    pad_name(name, PARTNAME_LEN, padded);
    found = !name_in_use(padded);
  }
  if (!found) return 0;
  int status = 0;
  if (current)
    ADDNAMEDPART2(name, id, colour, status, PARTNAME_LEN);
  else
    ADDNAMEDPART(name, id, colour, status, PARTNAME_LEN);
  return status < 0 ? 0 : PARTID[NPART];
}

}  // namespace

int add_temp_part() { return temp_part(false); }
int add_temp_part2() { return temp_part(true); }

int make_unique_part_name(const char* name, char* out) {
  const std::string base = stripped(name ? name : "", name ? int(strnlen(name, PARTNAME_LEN)) : 0);
  const int len = int(base.size());
  auto taken = [](const std::string& cand) {
    for (int i = 1; i <= nparts(); ++i)
      if (stripped(PARTNAME[i]) == cand) return true;
    return false;
  };
  std::string cand = base;
  int result = 1;
  for (int i = 1; taken(cand); ++i) {
    if (i > 10000) {
      result = -1;
      break;
    }
    const std::string digits = std::to_string(i);
    const int k = int(digits.size());
    cand = base.substr(0, std::size_t(std::min(PARTNAME_LEN - k, len))) + digits;
  }
  std::snprintf(out, PARTNAME_LEN + 1, "%s", cand.c_str());
  return result;
}

// ---------------------------------------------------------------------------
// Removal.

namespace {

// Lines, element codes and surface part words of parts above a move down
// by one (the entities of part a are gone by now).
void renumber_part_refs(int a) {
  for (int i = 1; i <= NLINE && i <= LINE_SLOTS; ++i) {
    const int p = IMOD1000(LINEPK[i]);
    if (p > a) {
      int last = IDIV1000(LINEPK[i]);
      LINEPK[i] = IPACK1000(last, p - 1);
    }
  }
  for (int e = 1; e <= NELEM && e <= ELEM_SLOTS; ++e) {
    unsigned char* c = ELCODE[e];
    const int p = ELPART(c);
    if (p > a)
      SETELCODE(c, ELTYPE(c), p - 1, ELNNODE(c), ELBYTE4(c), ELBYTE5(c), ELBYTE6(c));
  }
  for (int s = 1; s <= NSURF && s <= SURF_SLOTS; ++s)
    if (SURFREC[s][1] > a) --SURFREC[s][1];
}

// The tool table loses the entry that holds part a; later part indices in
// it move down with their rows.
void remove_tool_entry(int a) {
  const int count = std::clamp(TOOLTAB[0], 0, 10);
  int at = -1;
  for (int i = 1; i <= std::min(count, 9); ++i)
    if (TOOLTAB[i] == a) {
      at = i;
      break;
    }
  if (at > 0) {
    for (int r = 0; r < 6; ++r) {
      int* row = &TOOLTAB[1 + 10 * r];
      for (int i = at; i < 10; ++i) row[i - 1] = row[i];
    }
    TOOLTAB[10] = 0;
    TOOLTAB[0] = count - 1;
  }
  for (int i = 1; i <= 9; ++i)
    if (TOOLTAB[i] > a) --TOOLTAB[i];
}

void delete_unreferenced_nodes(bool quiet) {
  if (NNODE <= 0) return;  // nothing to remove: no bell for an empty table
  if (quiet)
    DELUNREFQUIET();
  else
    DELUNREFNODE();
}

}  // namespace

// The part rows a..NPART-1 take the values of the next row; the last row's role
// is cleared.
void shift_part_rows(int a) {
  const int n = nparts();
  for (int i = a; i < n; ++i) {
    PARTROLE[i] = PARTROLE[i + 1];
    PARTON[i] = PARTON[i + 1];
    PARTID[i] = PARTID[i + 1];
    PARTSER[i] = PARTSER[i + 1];
    GATTR[i] = GATTR[i + 1];
    PARTMAT[i] = PARTMAT[i + 1];
    PARTPROP[i] = PARTPROP[i + 1];
    PARTR3[i] = PARTR3[i + 1];
    std::memcpy(PARTNAME[i], PARTNAME[i + 1], PARTNAME_LEN);
  }
  if (n >= 1) PARTROLE[n] = 0;
}

void delete_part_data(int a, int flags) {
  if (!part_ok(a)) return;
  flags &= 15;
  const bool whole = flags & 8;
  if (whole) flags |= 7;
  if (flags == 0) return;

  if (whole) delete_struct(part_structure_number(a));

  if (flags & 1) {
    for (int i = 1; i <= NLINE && i <= LINE_SLOTS; ++i)
      if (IMOD1000(LINEPK[i]) == a) {
        int last = IDIV1000(LINEPK[i]);
        LINEPK[i] = IPACK1000(last, 0);
      }
    COMPACTLINES(LINEPK, LINEXYZ, LINEID);
  }

  if (flags & 2) {
    int marked = 0;
    for (int e = 1; e <= NELEM && e <= ELEM_SLOTS; ++e) {
      unsigned char* c = ELCODE[e];
      if (ELPART(c) != a) continue;
      const bool shell = ELTYPE(c) == ELT_SHELL && (ELNNODE(c) == 3 || ELNNODE(c) == 4);
      // Removing the part itself takes all of its elements along.
      if (!shell && !whole) continue;
      ELEMREC[e][0] = 0;
      ELEMREC[e][1] = 0;
      SETELCODE(c, 0, a, 0, 0, 0, 0);
      ++marked;
    }
    if (marked > 0) COMPACTEL(ELEMREC);
    if (!whole) delete_unreferenced_nodes(true);
  }

  if (flags & 4) {
    bool any = false;
    for (int s = 1; s <= NSURF && s <= SURF_SLOTS; ++s)
      if (SURFREC[s][1] == a) {
        SURFREC[s][1] = 0;
        any = true;
      }
    if (any) COMPACTSURFS(ELEMREC);
  }

  if (!whole) {
    REDRAWPART(a, 2);
    redraw_graphics();
    return;
  }

  const int removed_id = PARTID[a];
  renumber_part_refs(a);
  PARTROLE[a] = 0;
  const int n = nparts();
  shift_part_rows(a);
  remove_tool_entry(a);
  // Colour slots beyond the parts move down too; the last one follows the
  // +4 rule.
  const int cap = std::min(PARTCAP, PART_SLOTS);
  if (n <= cap - 2) {
    for (int i = n; i <= cap - 2; ++i) GATTR[i] = GATTR[i + 1];
    const int c = GATTR[cap - 2] + 4;
    GATTR[cap - 1] = c > 13 ? 1 : c;
  }
  REDRAWMODEL();
  if (DYNAINCNT > 0 && DYNAINPID == removed_id) {
    DYNAINCNT = 0;
    DYNAINPID = 0;
    update_tools_menu();
  }
  if (CURPART == a) {
    CURPART = 0;
    show_current_label();
  } else if (CURPART > a) {
    --CURPART;
    show_current_label();
  }
  NPART = n - 1;
  for (int i = 1; i <= NPART; ++i) MAXPID = std::max(MAXPID, PARTID[i]);
  MAXPID = MAXPRID = std::max(MAXPID, MAXPRID);
  delete_unreferenced_nodes(false);
}
