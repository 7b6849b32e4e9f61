#include "edit/vector_sets.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/messages.h"
#include "edit/kernel_messages.h"
#include "edit/kernel_neighbours.h"
#include "edit/load_sets.h"
#include "graphics/graphics.h"
#include "model/kernel_units.h"
#include "model/model_files.h"
#include "model/record_blocks.h"
#include "model/set_records.h"

int MAXLOADSETID = 0;
int BCDEFINED = 0;
int LOADSETWRFAIL = 0;

namespace {

constexpr int MSG_READ_ERROR = 100002;
constexpr int MSG_SETS_NOT_WRITTEN = 129003;  // load sets not written, file kept
constexpr int MSG_TABLE_FULL = 129004;        // at most 20 load sets

struct VecRecord {
  std::int32_t index;
  float v[3];
};
static_assert(sizeof(VecRecord) == 16);

int rows_of_kind(int kind) {
  int n = kind == 1 ? NNODE : NELEM;
  if (n < 0) return 0;
  return n > VECSET_ROWS ? VECSET_ROWS : n;
}

void read_error(int unit) {
  kernel_bell();
  kernel_msg(MSG_READ_ERROR, unit_path(unit));
}

}  // namespace

void RDVECSET(float (*rows)[3], const int& count, int& kind, const int& unit, int& status) {
  status = -1;
  if (count <= 0) return;
  std::int32_t k = 0;
  int st = read_exact_record(unit, &k, sizeof k);
  if (st == BLK_READ_EOF) return;
  if (st != BLK_READ_OK) {
    read_error(unit);
    return;
  }
  kind = k;
  const int n = rows_of_kind(kind);
  std::memset(rows + 1, 0, sizeof(float[3]) * std::size_t(n));
  for (int e = 0; e < count; ++e) {
    VecRecord r{};
    st = read_exact_record(unit, &r, sizeof r);
    if (st == BLK_READ_EOF) return;
    if (st != BLK_READ_OK || r.index < 1 || r.index > n) {
      read_error(unit);
      return;
    }
    std::memcpy(rows[r.index], r.v, sizeof r.v);
  }
  status = 1;
}

void WRVECSET(float (*rows)[3], int& count, const int& kind, const int& unit, int& status) {
  status = -1;
  if (count <= 0) return;
  const long start = unit_tell(unit);
  const std::int32_t k = kind;
  count = 0;
  if (start < 0 || unit_write(unit, &k, sizeof k) != 0) return;
  const int n = rows_of_kind(kind);
  for (int i = 1; i <= n; ++i) {
    const float* v = rows[i];
    bool present = kind == 1 ? (v[0] != 0.0f || v[1] != 0.0f) : v[0] != 0.0f;
    if (!present) continue;
    VecRecord r{i, {v[0], v[1], v[2]}};
    if (unit_write(unit, &r, sizeof r) != 0) return;
    ++count;
  }
  if (count == 0 && unit_truncate_at(unit, start) != 0) return;
  // A write the system could not complete shows up when the records are
  // handed over; it fails the set rather than losing it unnoticed.
  if (unit_flush(unit) != 0) return;
  status = 1;
}

// ---------------------------------------------------------------------------
// Load-set manager.

namespace {

// Units of the manager: the copy unit is opened here when the boundary page
// has not opened it.
struct CopyUnit {
  bool opened = false;
  bool ok = true;
  CopyUnit() {
    if (unit_is_open(LUNTMP)) return;
    char path[1024];
    kernel_file_name("kestrova.tem", path);
    ok = unit_open(LUNTMP, path) == 0;
    opened = ok;
  }
  ~CopyUnit() {
    if (opened) unit_close_delete(LUNTMP);
  }
};

// Skips one stored set of `count` entry records.
bool skip_set(int unit, int count) {
  if (count <= 0) return true;
  for (int r = 0; r <= count; ++r)
    if (unit_skip(unit) != 0) return false;
  return true;
}

// Copies one set of `count` records from one unit to another through
// RECBUF; true when it arrived whole (a set of count 0 has no records).
bool copy_set(int from, int to, int count) {
  if (count <= 0) return true;
  int kind = 0, st = 0;
  RDVECSET(RECBUF, count, kind, from, st);
  if (st != 1) return false;
  int written = count;
  WRVECSET(RECBUF, written, kind, to, st);
  return st == 1 && written == count;
}

void report_not_written() {
  LOADSETWRFAIL = 1;
  kernel_bell();
  kernel_msg(MSG_SETS_NOT_WRITTEN, unit_path(LUNLOD));
}

// Copies every set of the table from the copy unit back to the load-set
// file, which is emptied first.
bool copy_back_all() {
  unit_rewind(LUNTMP);
  if (unit_truncate_at(LUNLOD, 0) != 0) return false;
  for (int i = 1; i <= NLOADSET; ++i)
    if (!copy_set(LUNTMP, LUNLOD, LOADSETCNT[i])) return false;
  return unit_flush(LUNLOD) == 0;
}

// Replaces the current set by the set in RECBUF (written with `gate`); the
// old version had `old_count` records. The load-set file is only rewritten
// when every set reached the copy unit.
void rewrite_current(int current, int gate, int old_count) {
  CopyUnit copy;
  if (!copy.ok) {
    report_not_written();
    return;
  }
  int st = 0, count = gate;
  const int kind = LOADSETAUX[current];
  unit_rewind(LUNSCR);
  if (gate > 0) {
    WRVECSET(RECBUF, count, kind, LUNSCR, st);
    if (st != 1) {
      report_not_written();
      return;
    }
  } else {
    count = 0;
  }
  unit_rewind(LUNLOD);
  unit_rewind(LUNTMP);
  unit_rewind(LUNSCR);
  for (int i = 1; i <= NLOADSET; ++i) {
    bool ok;
    if (i == current)
      ok = copy_set(LUNSCR, LUNTMP, count) && skip_set(LUNLOD, old_count);
    else
      ok = copy_set(LUNLOD, LUNTMP, LOADSETCNT[i]);
    if (!ok) {
      report_not_written();
      return;
    }
  }
  LOADSETCNT[current] = count;
  if (!copy_back_all()) report_not_written();
}

void clear_rows(int kind) {
  std::memset(RECBUF + 1, 0, sizeof(float[3]) * std::size_t(rows_of_kind(kind)));
}

void display_step(int current) {
  reset_bc_symbols();
  if (DISPOPT[12] == 1) {
    DRAWALLBC();
  } else {
    if (current >= 1 && current <= NLOADSET) SHOWLOADSET(current);
    if (DISPOPT[11] > 0) DRAWSPCSETS();
  }
  redraw_graphics();
}

void show_op(int current) {
  if (NLOADSET <= 0) {
    kernel_bell();
    kernel_msg(101896);
    redraw_graphics();
    return;
  }
  display_step(current);
}

std::string id_text(int id) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%8d", id);
  return buf;
}

void drop_last_row() {
  int id = LOADSETID[NLOADSET];
  LOADSETID[NLOADSET] = LOADSETCNT[NLOADSET] = LOADSETAUX[NLOADSET] = 0;
  --NLOADSET;
  if (id == MAXLOADSETID) --MAXLOADSETID;
}

void new_set(int operation, int& current) {
  if (NLOADSET >= LOADSET_MAX) {
    kernel_bell();
    kernel_msg(MSG_TABLE_FULL, "20");
    redraw_graphics();
    return;
  }
  int offered = MAXLOADSETID + 1;
  if (NLOADSET == 0) {
    MAXLOADSETID = 1;
    offered = 1;
  }
  kernel_msg(101900);
  int id = 0;
  for (;;) {
    static const char title[] = "LOAD SET NUMBER";
    char label[25] = "NO:                     ";
    int ints[1] = {offered};
    float reals[1] = {0.0f};
    char texts[24] = {};
    const int types[1] = {0};
    int answer = 0;
    const int title_len = int(sizeof title - 1), label_len = 24, text_len = 24, one = 1;
    ask_values_f(title, title_len, label, label_len, one, ints, reals, texts, text_len, types, answer);
    if (answer == 2 || answer == 3) {
      redraw_graphics();
      return;
    }
    id = ints[0];
    if (id <= 0) {
      kernel_bell();
      kernel_msg(101385);
      continue;
    }
    bool used = false;
    for (int i = 1; i <= NLOADSET; ++i) used = used || LOADSETID[i] == id;
    if (used) {
      kernel_bell();
      kernel_msg(101901, id_text(id).c_str());
      offered = id;
      continue;
    }
    break;
  }
  if (current > 0) {
    reset_bc_symbols();
    redraw_graphics();
  }
  ++NLOADSET;
  if (id > MAXLOADSETID) MAXLOADSETID = id;
  current = NLOADSET;
  LOADSETID[current] = id;
  LOADSETCNT[current] = 0;
  const int kind = operation == 2 ? 1 : 2;
  clear_rows(kind);
  int assignments = 0;
  if (kind == 1)
    FORCEDEF(assignments);
  else
    PRESSDEF(assignments);
  LOADSETAUX[current] = kind;
  if (BCDEFINED != 1) {
    drop_last_row();
    display_step(current);
    return;
  }
  // Store the set: to the scratch unit, then after the last set of the
  // load-set file.
  int count = assignments, st = 0;
  unit_rewind(LUNSCR);
  WRVECSET(RECBUF, count, kind, LUNSCR, st);
  bool ok = st == 1;
  if (ok) {
    LOADSETCNT[current] = count;
    unit_rewind(LUNLOD);
    for (int i = 1; i < current && ok; ++i) ok = skip_set(LUNLOD, LOADSETCNT[i]);
    unit_rewind(LUNSCR);
    ok = ok && copy_set(LUNSCR, LUNLOD, count) && unit_flush(LUNLOD) == 0;
  }
  if (!ok) {
    report_not_written();
    drop_last_row();
    current = 0;
  }
  display_step(current);
}

void delete_set(int& current) {
  if (NLOADSET <= 0) {
    kernel_bell();
    kernel_msg(101896);
    redraw_graphics();
    return;
  }
  if (current < 1 || current > NLOADSET) {
    kernel_bell();
    kernel_msg(101903);
    redraw_graphics();
    return;
  }
  SHOWLOADSET(current);
  const std::string id = id_text(LOADSETID[current]);
  kernel_msg(101897, id.c_str());
  if (kernel_ask_yes_no(104153, id.c_str()) != 1) {
    kernel_msg(101899);
    display_step(current);
    return;
  }
  kernel_msg(101898, id.c_str());
  CopyUnit copy;
  bool ok = copy.ok;
  if (ok) {
    unit_rewind(LUNLOD);
    unit_rewind(LUNTMP);
    for (int i = 1; i <= NLOADSET && ok; ++i)
      ok = i == current ? skip_set(LUNLOD, LOADSETCNT[i]) : copy_set(LUNLOD, LUNTMP, LOADSETCNT[i]);
  }
  if (!ok) {
    // The file and the table stay as they were.
    report_not_written();
    display_step(current);
    return;
  }
  for (int i = current + 1; i <= NLOADSET; ++i)
    for (int w = 0; w < 3; ++w) VSETTAB[i - 1][w] = VSETTAB[i][w];
  VSETTAB[NLOADSET][0] = VSETTAB[NLOADSET][1] = VSETTAB[NLOADSET][2] = 0;
  --NLOADSET;
  if (!copy_back_all()) report_not_written();
  MAXLOADSETID = 0;
  for (int i = 1; i <= NLOADSET; ++i)
    if (LOADSETID[i] > MAXLOADSETID) MAXLOADSETID = LOADSETID[i];
  current = 0;
  reset_bc_symbols();
  redraw_graphics();
  display_step(current);
}

void add_entries(int current) {
  if (current < 1 || current > NLOADSET) {
    kernel_bell();
    kernel_msg(101903);
    redraw_graphics();
    return;
  }
  const int old_count = LOADSETCNT[current];
  SHOWLOADSET(current);
  int assignments = 0;
  if (LOADSETAUX[current] == 1) {
    kernel_msg(101904);
    FORCEDEF(assignments);
  } else if (LOADSETAUX[current] == 2) {
    kernel_msg(101905);
    PRESSDEF(assignments);
  } else {
    kernel_bell();
    kernel_msg(101906);
    redraw_graphics();
    return;
  }
  if (BCDEFINED == 1) rewrite_current(current, assignments + old_count, old_count);
  display_step(current);
}

void remove_entries(int current) {
  if (current < 1 || current > NLOADSET) {
    kernel_bell();
    kernel_msg(101903);
    redraw_graphics();
    return;
  }
  const int old_count = LOADSETCNT[current];
  const int kind = LOADSETAUX[current];
  if (kind != 1 && kind != 2) {
    kernel_bell();
    kernel_msg(101906);
    redraw_graphics();
    return;
  }
  SHOWLOADSET(current);
  kernel_msg(kind == 1 ? 101907 : 101909);
  kernel_msg(kind == 1 ? 101908 : 101910);
  begin_highlight();
  IHILITE = 1;
  int nsel = 0;
  if (kind == 1)
    SELNODES(nsel, &IWORK[1]);
  else
    SELELEMS(nsel, &IWORK[1]);
  end_highlight();
  IHILITE = 0;
  redraw_graphics();
  const int rows = rows_of_kind(kind);
  int cleared = 0;
  for (int s = 1; s <= nsel && s <= IWORK_SLOTS; ++s) {
    int i = IWORK[s];
    if (i < 1 || i > rows) continue;
    if (kind == 2 && ELTYPE(ELCODE[i]) != ELT_SHELL) continue;
    if (RECBUF[i][0] == 0.0f) continue;
    RECBUF[i][0] = RECBUF[i][1] = RECBUF[i][2] = 0.0f;
    ++cleared;
  }
  if (cleared == 0) {
    kernel_msg(101911);
    display_step(current);
    return;
  }
  reset_bc_symbols();
  rewrite_current(current, old_count - cleared, old_count);
  display_step(current);
}

}  // namespace

void LOADSETMGR(const int& operation, int& current) {
  LOADSETWRFAIL = 0;
  switch (operation) {
    case 2:
    case 22:
      new_set(operation, current);
      break;
    case 3:
      show_op(current);
      break;
    case 6:
      delete_set(current);
      break;
    case 7:
      add_entries(current);
      break;
    case 11:
      remove_entries(current);
      break;
    case 15:
      kernel_msg(DISPOPT[11] > 0 ? 101912 : 101913);
      if (NSPCSET <= 0) {
        kernel_bell();
        kernel_msg(101914);
        static const char line[] = "NO SPC SET IN DATABASE";
        print_text_f(line, int(sizeof line - 1));
      }
      display_step(current);
      break;
    case 16:
      if (DISPOPT[12] == 1)
        display_step(current);
      else
        show_op(current);
      break;
    default:
      redraw_graphics();
      break;
  }
}

void LOADSETCMD(const int& operation, int& current) { LOADSETMGR(operation, current); }
