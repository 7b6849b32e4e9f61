#include "model/kernel_units.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

int LUNIN, LUNOUT, LUNSES, LUNDB, LUNSCR, LUNWRK, LUNTEM, LUNSTR, LUNPTL, LUNBCN, LUNLOD,
    LUNMSG, LUNTMP, LUNFAC, LUNAUX, LUNINE, LUNINN, LUNBIT, LUNNST, LUNEST, LUNAUX2;

void set_unit_numbers() {
  LUNIN = 5;
  LUNOUT = 6;
  LUNSES = 9;
  LUNDB = 11;
  LUNSCR = 12;
  LUNWRK = 13;
  LUNTEM = 14;
  LUNSTR = 15;
  LUNPTL = 16;
  LUNBCN = 17;
  LUNLOD = 18;
  LUNMSG = 19;
  LUNTMP = 20;
  LUNFAC = 21;
  LUNAUX = 22;
  LUNINE = 23;
  LUNINN = 24;
  LUNBIT = 25;
  LUNNST = 33;
  LUNEST = 34;
  LUNAUX2 = 42;
}

namespace {

enum class LastOp { None, Read, Write };

struct Unit {
  FILE* file = nullptr;
  std::string path;
  UnitForm form = UNIT_UNFORMATTED;
  long size = 0;  // bytes in the file as far as this unit knows
  long pos = 0;   // position of the stream, kept here to spare system calls
  LastOp last = LastOp::None;
};

Unit g_units[UNIT_LIMIT];

Unit* open_unit(int unit) {
  if (unit < 0 || unit >= UNIT_LIMIT) return nullptr;
  Unit* u = &g_units[unit];
  return u->file ? u : nullptr;
}

// A stream changes between reading and writing only through a seek; the
// seek is made only at such a change, not for every record.
int switch_to(Unit* u, LastOp op) {
  if (u->last == op) return 0;
  if (u->last == LastOp::None) {
    u->pos = std::ftell(u->file);
    if (u->pos < 0) return -1;
  } else if (std::fseek(u->file, u->pos, SEEK_SET) != 0) {
    return -1;
  }
  u->last = op;
  return 0;
}

// After a failed transfer the kept position is not known any more.
int lost_position(Unit* u) {
  u->last = LastOp::None;
  return -1;
}

// Keeps the file ending after the record just written, as a sequential
// write does.
int cut_after_write(Unit* u) {
  if (u->pos < u->size) {
    if (std::fflush(u->file) != 0) return -1;
    if (ftruncate(fileno(u->file), u->pos) != 0) return -1;
  }
  u->size = u->pos;
  return 0;
}

}  // namespace

int unit_open(int unit, const char* path, UnitForm form) {
  if (unit < 0 || unit >= UNIT_LIMIT || !path || !*path) return -1;
  if (g_units[unit].file) unit_close(unit, false);
  FILE* f = std::fopen(path, "r+b");
  if (!f) f = std::fopen(path, "w+b");
  if (!f) return -1;
  Unit& u = g_units[unit];
  u.file = f;
  u.path = path;
  u.form = form;
  struct stat st {};
  u.size = fstat(fileno(f), &st) == 0 ? static_cast<long>(st.st_size) : 0;
  u.pos = 0;
  u.last = LastOp::None;
  return 0;
}

int unit_open_old(int unit, const char* path, UnitForm form) {
  if (unit < 0 || unit >= UNIT_LIMIT || !path || !*path) return -1;
  // Only a regular file: opening a pipe or a device could wait for ever.
  struct stat st {};
  if (stat(path, &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  FILE* f = std::fopen(path, "rb");
  if (!f) return -1;
  if (fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) {
    std::fclose(f);
    return -1;
  }
  if (g_units[unit].file) unit_close(unit, false);
  Unit& u = g_units[unit];
  u.file = f;
  u.path = path;
  u.form = form;
  u.size = static_cast<long>(st.st_size);
  u.pos = 0;
  u.last = LastOp::None;
  return 0;
}

int unit_close(int unit, bool remove_file) {
  if (unit < 0 || unit >= UNIT_LIMIT) return -1;
  Unit& u = g_units[unit];
  if (!u.file) return 0;
  int rc = std::fclose(u.file) == 0 ? 0 : -1;
  u.file = nullptr;
  if (remove_file && std::remove(u.path.c_str()) != 0) rc = -1;
  u.path.clear();
  u.size = 0;
  u.pos = 0;
  u.last = LastOp::None;
  return rc;
}

void unit_close_delete(int unit) {
  if (unit_close(unit, true) != 0) unit_close(unit, false);
}

int unit_rewind(int unit) {
  Unit* u = open_unit(unit);
  if (!u) return -1;
  u->last = LastOp::None;
  return std::fseek(u->file, 0, SEEK_SET) == 0 ? 0 : -1;
}

bool unit_is_open(int unit) { return open_unit(unit) != nullptr; }

const char* unit_path(int unit) {
  Unit* u = open_unit(unit);
  return u ? u->path.c_str() : "";
}

FILE* unit_stream(int unit) {
  Unit* u = open_unit(unit);
  if (!u) return nullptr;
  // The caller moves the stream itself: the kept position is re-read at
  // the next record.
  u->last = LastOp::None;
  return u->file;
}

int unit_write_pieces(int unit, const RecordPiece* pieces, int count) {
  Unit* u = open_unit(unit);
  if (!u) return -1;
  std::size_t total = 0;
  for (int i = 0; i < count; ++i) total += pieces[i].bytes;
  if (total > 0x7fffffffu) return -1;
  if (switch_to(u, LastOp::Write) != 0) return lost_position(u);
  std::int32_t len = static_cast<std::int32_t>(total);
  if (std::fwrite(&len, sizeof len, 1, u->file) != 1) return lost_position(u);
  for (int i = 0; i < count; ++i)
    if (pieces[i].bytes && std::fwrite(pieces[i].data, 1, pieces[i].bytes, u->file) != pieces[i].bytes)
      return lost_position(u);
  if (std::fwrite(&len, sizeof len, 1, u->file) != 1) return lost_position(u);
  u->pos += static_cast<long>(total) + 2 * static_cast<long>(sizeof len);
  return cut_after_write(u);
}

int unit_write(int unit, const void* data, std::size_t bytes) {
  RecordPiece p{data, bytes};
  return unit_write_pieces(unit, &p, 1);
}

int unit_read(int unit, void* data, std::size_t bytes, std::size_t* got) {
  Unit* u = open_unit(unit);
  if (!u) return -1;
  std::int32_t len = 0, tail = 0;
  if (switch_to(u, LastOp::Read) != 0) return lost_position(u);
  if (std::fread(&len, sizeof len, 1, u->file) != 1) return lost_position(u);
  if (len < 0) return lost_position(u);
  if (got) *got = static_cast<std::size_t>(len);
  if (static_cast<std::size_t>(len) < bytes) return lost_position(u);
  if (bytes && std::fread(data, 1, bytes, u->file) != bytes) return lost_position(u);
  if (static_cast<std::size_t>(len) > bytes &&
      std::fseek(u->file, static_cast<long>(len - bytes), SEEK_CUR) != 0)
    return lost_position(u);
  if (std::fread(&tail, sizeof tail, 1, u->file) != 1 || tail != len) return lost_position(u);
  u->pos += static_cast<long>(len) + 2 * static_cast<long>(sizeof len);
  return 0;
}

int unit_skip(int unit) { return unit_read(unit, nullptr, 0); }

int unit_endfile(int unit) {
  Unit* u = open_unit(unit);
  if (!u) return -1;
  if (u->last == LastOp::None) {
    u->pos = std::ftell(u->file);
    if (u->pos < 0) return -1;
  }
  return cut_after_write(u);
}

long unit_tell(int unit) {
  Unit* u = open_unit(unit);
  if (!u) return -1;
  return u->last == LastOp::None ? std::ftell(u->file) : u->pos;
}

int unit_truncate_at(int unit, long position) {
  Unit* u = open_unit(unit);
  if (!u || position < 0) return -1;
  if (std::fflush(u->file) != 0) return -1;
  if (ftruncate(fileno(u->file), position) != 0) return -1;
  // The stream may still hold bytes read ahead from beyond the cut: open it
  // afresh so that nothing of them is read again.
  std::fclose(u->file);
  u->file = std::fopen(u->path.c_str(), "r+b");
  if (!u->file || std::fseek(u->file, position, SEEK_SET) != 0) return -1;
  u->size = position;
  u->pos = position;
  u->last = LastOp::None;
  return 0;
}

int unit_flush(int unit) {
  Unit* u = open_unit(unit);
  return u && std::fflush(u->file) == 0 ? 0 : -1;
}
