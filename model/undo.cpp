// Undo and redo snapshots. A level holds the section mask, a snapshot file
// (the sections before the command), a redo file (the same sections after
// it, written by undo) and the command's caption. A snapshot that could not
// be written completely does not become a level: undoing it would restore
// stale data from an earlier use of the reused scratch file.
#include "model/undo.h"

#include <unistd.h>

#include <cstring>

#include "base/messages.h"
#include "base/menus.h"
#include "base/view.h"
#include "base/busy.h"
#include "graphics/model_display.h"
#include "model/db_format.h"
#include "model/db_repair.h"
#include "model/db_sections.h"
#include "model/scratch_files.h"

void (*UNDO_BUTTONS_HOOK)(int, int) = nullptr;

namespace {

struct UndoLevel {
  int mask = 0;
  FILE* snapshot = nullptr;
  FILE* redo = nullptr;
  char text[UNDO_TEXT_LEN + 1] = {};
};

UndoLevel g_levels[UNDO_LEVELS];
int g_depth = 0;     // D: levels that can be undone
int g_redo_top = 0;  // R: 0, or the depth before the first of a run of undos
int g_enabled = 1;
int g_running = 0;   // commands begun and not yet ended
int g_undo_button = 0;
int g_redo_button = 0;
FILE* g_surf_copy = nullptr;

void show_buttons(int undo_active, int redo_active) {
  g_undo_button = g_enabled ? undo_active : 0;
  g_redo_button = g_enabled ? redo_active : 0;
  if (UNDO_BUTTONS_HOOK) UNDO_BUTTONS_HOOK(g_undo_button, g_redo_button);
}

void set_undo_button(int active) { show_buttons(active, g_redo_button); }
void set_redo_button(int active) { show_buttons(g_undo_button, active); }

int truncate_and_rewind(FILE* f) {
  if (!f) return -1;
  std::fflush(f);
  std::rewind(f);
  return ftruncate(fileno(f), 0) == 0 ? 1 : -1;
}

}  // namespace

int init_undo() {
  close_undo();
  for (UndoLevel& level : g_levels) {
    level.snapshot = open_temp_file();
    level.redo = level.snapshot ? open_temp_file() : nullptr;
    if (!level.snapshot || !level.redo) {
      close_undo();
      return -1;
    }
    level.mask = 0;
    level.text[0] = 0;
  }
  g_depth = g_redo_top = 0;
  return 0;
}

void close_undo() {
  for (UndoLevel& level : g_levels) {
    if (level.snapshot) close_temp_file(level.snapshot);
    if (level.redo) close_temp_file(level.redo);
    level.snapshot = level.redo = nullptr;
    level.mask = 0;
    level.text[0] = 0;
  }
  g_depth = g_redo_top = 0;
}

int check_idle() { return g_running > 0 || get_busy_flag() ? -1 : 1; }

void begin_command() {
  ++g_running;
  g_redo_top = 0;
  show_buttons(0, 0);
}

int push_undo(int mask, const char* text) {
  ++g_running;
  set_busy_flag(1);
  int d = g_depth + 1;
  if (d > UNDO_LEVELS) {
    UndoLevel dropped = g_levels[0];
    for (int i = 0; i < UNDO_LEVELS - 1; ++i) g_levels[i] = g_levels[i + 1];
    g_levels[UNDO_LEVELS - 1] = dropped;
    d = UNDO_LEVELS;
  }
  UndoLevel& level = g_levels[d - 1];
  std::snprintf(level.text, sizeof level.text, "%s", text ? text : "");
  level.mask = mask;
  g_redo_top = 0;
  show_buttons(0, 0);
  if (level.snapshot && truncate_and_rewind(level.snapshot) > 0 &&
      write_db_sections_checked(level.snapshot, mask) > 0) {
    g_depth = d;
    return 1;
  }
  // Nothing usable was written: the level does not count, and the user
  // learns that this command cannot be undone.
  print_msg(100105, level.text);
  level.mask = 0;
  level.text[0] = 0;
  if (d == UNDO_LEVELS && g_depth == UNDO_LEVELS) g_depth = UNDO_LEVELS - 1;
  return -1;
}

void end_command() {
  if (g_running > 0) --g_running;
  if (g_running == 0) set_busy_flag(0);
  if (g_depth > 0) set_undo_button(1);
}

void undo_last() {
  if (g_depth == 0) {
    set_undo_button(0);
    return;
  }
  if (g_redo_top == 0) g_redo_top = g_depth;
  clear_overlays();
  --g_depth;
  UndoLevel& level = g_levels[g_depth];
  // The present state for redo; when it cannot be kept, this level and
  // those above it cannot be redone.
  const bool redo_kept = truncate_and_rewind(level.redo) > 0 &&
                         write_db_sections_checked(level.redo, level.mask) > 0;
  if (!redo_kept) g_redo_top = g_depth;
  read_db_sections(level.snapshot, level.mask);
  print_msg(100102, level.text);
  show_buttons(g_depth > 0 ? 1 : 0, g_depth < g_redo_top ? 1 : 0);
}

void redo_last() {
  if (g_redo_top == 0 || g_depth >= g_redo_top) {
    set_redo_button(0);
    return;
  }
  clear_overlays();
  ++g_depth;
  UndoLevel& level = g_levels[g_depth - 1];
  read_db_sections(level.redo, level.mask);
  print_msg(100103, level.text);
  show_buttons(1, g_depth < g_redo_top ? 1 : 0);
}

void icon_undo() { undo_last(); }
void icon_redo() { redo_last(); }

void clear_undo() {
  g_depth = g_redo_top = 0;
  for (UndoLevel& level : g_levels) {
    if (level.snapshot) std::rewind(level.snapshot);
    if (level.redo) std::rewind(level.redo);
  }
  show_buttons(0, 0);
}

int get_undo_depth() { return g_depth; }
void set_undo_depth(int n) { g_depth = n < 0 ? 0 : (n > UNDO_LEVELS ? UNDO_LEVELS : n); }
int get_undo_mask() { return g_depth > 0 ? g_levels[g_depth - 1].mask : 0; }
void set_undo_mask(int mask) {
  if (g_depth > 0) g_levels[g_depth - 1].mask = mask;
}
int get_redo_top() { return g_redo_top; }
const char* get_undo_text(int level) {
  return level >= 0 && level < UNDO_LEVELS ? g_levels[level].text : "";
}

void set_undo_enabled(int on) {
  g_enabled = on ? 1 : 0;
  show_buttons(g_undo_button, g_redo_button);
}
int get_undo_enabled() { return g_enabled; }

void get_undo_buttons(int& undo_active, int& redo_active) {
  undo_active = g_undo_button;
  redo_active = g_redo_button;
}

// ---------------------------------------------------------------------------

int write_db_sections_checked(FILE* file, int mask) {
  if (!file) return -1;
  if (alloc_db_buffers() < 0) return -1;
  DbFile f = db_writer(file);
  int result = db_write_masked(f, mask);
  if (std::fflush(file) != 0) result = -1;
  free_db_buffers();
  return result;
}

int write_db_sections(FILE* file, int mask) {
  write_db_sections_checked(file, mask);
  return 1;
}

int read_db_sections(FILE* file, int mask) {
  if (!file) return 0;
  std::fflush(file);
  std::rewind(file);
  if (alloc_db_buffers() < 0) return 1;
  DbFile f = db_reader(file);
  f.load_msgs = 0;
  db_read_masked(f, mask);
  repair_model_after_load();
  sync_view_toggles();
  CALLREDRAW();
  free_db_buffers();
  return 1;
}

int save_db_snapshot(FILE* file, int mask) {
  if (truncate_and_rewind(file) < 0) return -1;
  return write_db_sections_checked(file, mask);
}

int restore_db_snapshot(FILE* file, int mask) {
  if (!file) return -1;
  return read_db_sections(file, mask);
}

void snapshot_surf_section(int restore, int& done) {
  done = 1;
  if (!restore) {
    if (g_surf_copy) return;
    FILE* copy = open_temp_file();
    if (!copy) return;
    DbFile f = db_writer(copy);
    write_surf_section(f);
    if (f.write_failed || std::fflush(copy) != 0) {
      close_temp_file(copy);
      return;
    }
    g_surf_copy = copy;
    done = 0;
    return;
  }
  if (!g_surf_copy) return;
  std::rewind(g_surf_copy);
  DbFile f = db_reader(g_surf_copy);
  read_surf_section(f);
  close_temp_file(g_surf_copy);
  g_surf_copy = nullptr;
  done = 0;
}

void clear_overlays() {}
