// Kernel file units: the kernel routines read and write their files through
// fixed unit numbers. A unit is either a sequential file of records (each
// record framed as an int32 byte count, the payload and the count again) or
// a formatted text file. Opening a unit that is already open closes it first.
#pragma once

#include <cstddef>
#include <cstdio>

// Unit numbers of the kernel files, set once at start-up.
extern int LUNIN, LUNOUT, LUNSES, LUNDB, LUNSCR, LUNWRK, LUNTEM, LUNSTR, LUNPTL, LUNBCN,
    LUNLOD, LUNMSG, LUNTMP, LUNFAC, LUNAUX, LUNINE, LUNINN, LUNBIT, LUNNST, LUNEST,
    LUNAUX2;

constexpr int UNIT_LIMIT = 100;  // unit numbers 0..99

void set_unit_numbers();

enum UnitForm { UNIT_UNFORMATTED = 0, UNIT_FORMATTED = 1 };

// Opens `path` on the unit with status "UNKNOWN": an existing file is kept
// and positioned at its start, a missing one is created. 0, or -1 when the
// unit number is out of range or the file cannot be opened.
int unit_open(int unit, const char* path, UnitForm form = UNIT_UNFORMATTED);
// Opens an existing regular file on the unit for reading only (status
// "OLD"): nothing is created or written. 0, or -1 when the file is missing,
// not a regular file or cannot be read (the unit is then left as it was).
int unit_open_old(int unit, const char* path, UnitForm form);
// Closes the unit; with `remove_file` the file is deleted ("DELETE"),
// otherwise kept ("KEEP"). Closing a unit that is not open is no error.
// -1 when the file could not be closed or deleted (the unit is free then).
int unit_close(int unit, bool remove_file);
// Closes with "DELETE"; when that fails, closes again with "KEEP".
void unit_close_delete(int unit);
int unit_rewind(int unit);
bool unit_is_open(int unit);
const char* unit_path(int unit);  // "" when not open
FILE* unit_stream(int unit);       // null when not open

// Writes one record: the pieces are joined into one payload. The file ends
// after the record just written (what followed it is cut off). 0 or -1.
int unit_write(int unit, const void* data, std::size_t bytes);
struct RecordPiece {
  const void* data;
  std::size_t bytes;
};
int unit_write_pieces(int unit, const RecordPiece* pieces, int count);

// Reads the next record into `data`, which takes `bytes` bytes; a record
// longer than that is read in part (the rest skipped), a shorter one is an
// error. `got` (when not null) receives the record's length. 0, or -1 at
// the end of the file, on a read error or a malformed record (the position
// is then undefined).
int unit_read(int unit, void* data, std::size_t bytes, std::size_t* got = nullptr);
// Skips one record. 0 or -1.
int unit_skip(int unit);
// The current position, and a return to an earlier one that also cuts the
// file there (takes back the records written after it). -1 on error.
long unit_tell(int unit);
int unit_truncate_at(int unit, long position);
// Hands the buffered records to the file.
int unit_flush(int unit);
// Writes an end-of-file mark at the current position (cuts the file there).
int unit_endfile(int unit);
