// Undo and redo: five levels of snapshots of the database sections that a
// command may touch, chosen by a bit mask (DbMask), written into scratch
// files with the section writers of the database file. Also the marks that
// bracket every command and the busy test of command handlers.
#pragma once

#include <cstdio>

constexpr int UNDO_LEVELS = 5;
constexpr int UNDO_TEXT_LEN = 127;

// Opens the two scratch files of every level: 0, or -1 (nothing kept open)
// when one cannot be opened.
int init_undo();
// Closes and deletes the ten scratch files; nothing can be undone.
void close_undo();

// 1 when no command runs, -1 while one runs.
int check_idle();
// A command that is not undoable starts: nothing can be redone any more.
void begin_command();
// Snapshot of the masked sections before an undoable command: 1, or -1
// (no level; message 100105 says so) when the snapshot could not be written.
int push_undo(int mask, const char* text);
// Any command ends: the Undo button comes back when something can be undone.
void end_command();
void undo_last();
void redo_last();
// The undo and redo icons of the side panel: undo_last and redo_last.
void icon_undo();
void icon_redo();
// Forgets every level (the model was saved or replaced).
void clear_undo();

int get_undo_depth();
void set_undo_depth(int n);  // n below 0 gives 0
int get_undo_mask();         // the newest level's mask, 0 when none
void set_undo_mask(int mask);
// The redo top: 0 when nothing can be redone.
int get_redo_top();
// The caption of level i (0 oldest); empty outside 0..4.
const char* get_undo_text(int level);

// The undo feature switch (on at start-up): while off both buttons stay
// inactive, snapshots are still taken.
void set_undo_enabled(int on);
int get_undo_enabled();
// The buttons' state (1 active) and an optional hook that shows it.
void get_undo_buttons(int& undo_active, int& redo_active);
extern void (*UNDO_BUTTONS_HOOK)(int undo_active, int redo_active);

// The masked sections at the current position of an open file (read
// rewinds first). Both 1, also when the work buffers are not available (then
// nothing is written or read); read gives 0 for a missing file. read runs
// the repair after loading and rebuilds the display.
int write_db_sections(FILE* file, int mask);
int read_db_sections(FILE* file, int mask);
// write_db_sections, but -1 when the work buffers were not available or a
// write failed (nothing usable was written).
int write_db_sections_checked(FILE* file, int mask);

// A dialog's own snapshot of the masked sections in a scratch file of its
// own: save empties the file and writes them (1, or -1 for a null file or
// when nothing usable was written); restore reads them back (as
// read_db_sections; -1 for a null file).
int save_db_snapshot(FILE* file, int mask);
int restore_db_snapshot(FILE* file, int mask);

// One temporary copy of the surface section around a trial: restore 0
// keeps a copy (when none is held), restore 1 puts it back and drops it.
// done is 1 when there was nothing to do.
void snapshot_surf_section(int restore, int& done);

// Empties the highlight and overlay structures before a restore.
void clear_overlays();
