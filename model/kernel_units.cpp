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

struct Unit {
  FILE* file = nullptr;
  std::string path;
  UnitForm form = UNIT_UNFORMATTED;
  long size = 0;  // bytes in the file as far as this unit knows
};

Unit g_units[UNIT_LIMIT];

Unit* open_unit(int unit) {
  if (unit < 0 || unit >= UNIT_LIMIT) return nullptr;
  Unit* u = &g_units[unit];
  return u->file ? u : nullptr;
}

// Keeps the file ending after the record just written, as a sequential
// write does.
int cut_after_write(Unit* u) {
  long pos = std::ftell(u->file);
  if (pos < 0) return -1;
  if (pos < u->size) {
    if (std::fflush(u->file) != 0) return -1;
    if (ftruncate(fileno(u->file), pos) != 0) return -1;
  }
  u->size = pos;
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
  return rc;
}

void unit_close_delete(int unit) {
  if (unit_close(unit, true) != 0) unit_close(unit, false);
}

int unit_rewind(int unit) {
  Unit* u = open_unit(unit);
  if (!u) return -1;
  return std::fseek(u->file, 0, SEEK_SET) == 0 ? 0 : -1;
}

bool unit_is_open(int unit) { return open_unit(unit) != nullptr; }

const char* unit_path(int unit) {
  Unit* u = open_unit(unit);
  return u ? u->path.c_str() : "";
}

FILE* unit_stream(int unit) {
  Unit* u = open_unit(unit);
  return u ? u->file : nullptr;
}

int unit_write_pieces(int unit, const RecordPiece* pieces, int count) {
  Unit* u = open_unit(unit);
  if (!u) return -1;
  std::size_t total = 0;
  for (int i = 0; i < count; ++i) total += pieces[i].bytes;
  if (total > 0x7fffffffu) return -1;
  std::fseek(u->file, 0, SEEK_CUR);  // switch the stream to writing
  std::int32_t len = static_cast<std::int32_t>(total);
  if (std::fwrite(&len, sizeof len, 1, u->file) != 1) return -1;
  for (int i = 0; i < count; ++i)
    if (pieces[i].bytes && std::fwrite(pieces[i].data, 1, pieces[i].bytes, u->file) != pieces[i].bytes)
      return -1;
  if (std::fwrite(&len, sizeof len, 1, u->file) != 1) return -1;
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
  std::fseek(u->file, 0, SEEK_CUR);  // switch the stream to reading
  if (std::fread(&len, sizeof len, 1, u->file) != 1) return -1;
  if (len < 0) return -1;
  if (got) *got = static_cast<std::size_t>(len);
  if (static_cast<std::size_t>(len) < bytes) return -1;
  if (bytes && std::fread(data, 1, bytes, u->file) != bytes) return -1;
  if (static_cast<std::size_t>(len) > bytes &&
      std::fseek(u->file, static_cast<long>(len - bytes), SEEK_CUR) != 0)
    return -1;
  if (std::fread(&tail, sizeof tail, 1, u->file) != 1 || tail != len) return -1;
  return 0;
}

int unit_skip(int unit) { return unit_read(unit, nullptr, 0); }

int unit_endfile(int unit) {
  Unit* u = open_unit(unit);
  if (!u) return -1;
  return cut_after_write(u);
}

long unit_tell(int unit) {
  Unit* u = open_unit(unit);
  return u ? std::ftell(u->file) : -1;
}

int unit_truncate_at(int unit, long position) {
  Unit* u = open_unit(unit);
  if (!u || position < 0) return -1;
  if (std::fflush(u->file) != 0 || std::fseek(u->file, position, SEEK_SET) != 0) return -1;
  if (ftruncate(fileno(u->file), position) != 0) return -1;
  u->size = position;
  return 0;
}

int unit_flush(int unit) {
  Unit* u = open_unit(unit);
  return u && std::fflush(u->file) == 0 ? 0 : -1;
}
