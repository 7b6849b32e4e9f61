// The database file: framing, byte order, chunk runs, header, the fixed
// order of the sections and the save and load entries.
//
// A save never destroys the last good copy: the file is written beside its
// target under a temporary name, every write is checked, and only a file
// that was written completely replaces the target (by rename). A load that
// the file refuses, or that fails inside a model section, puts the model
// back as it was before the load.
#include "model/db_format.h"

#include "analysis/curves/load_curve_section.h"
#include "analysis/curves/load_curve_store.h"
#include "model/scratch_names.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>
#include <string>

#include "base/messages.h"
#include "base/menus.h"
#include "base/session.h"
#include "base/busy.h"
#include "base/view.h"
#include "graphics/date_stamps.h"
#include "graphics/graphics.h"
#include "model/db_repair.h"
#include "model/db_sections.h"
#include "model/dbfile.h"
#include "model/nodes_elements.h"
#include "model/scratch_files.h"
#include "model/undo.h"


char* DBWORK1 = nullptr;
char* DBWORK2 = nullptr;
char* DBWORK3 = nullptr;
int DBFILEVERSION = DB_VERSION;
int DBLEGACY = 0;

namespace {

using SectionFn = int (*)(DbFile&);

int run_section(SectionFn fn, DbFile& f) { return fn(f); }

}  // namespace

// ---------------------------------------------------------------------------
// Work buffers.

int alloc_db_buffers() {
  free_db_buffers();
  DBWORK1 = new (std::nothrow) char[DBWORK12_BYTES];
  DBWORK2 = new (std::nothrow) char[DBWORK12_BYTES];
  DBWORK3 = new (std::nothrow) char[DBWORK3_BYTES];
  if (!DBWORK1 || !DBWORK2 || !DBWORK3) {
    free_db_buffers();
    std::printf("KESTROVA ERROR:Cann't alloc memory .\n");
    std::fflush(stdout);
    return -1;
  }
  return 1;
}

void free_db_buffers() {
  delete[] DBWORK1;
  delete[] DBWORK2;
  delete[] DBWORK3;
  DBWORK1 = DBWORK2 = DBWORK3 = nullptr;
}

// ---------------------------------------------------------------------------
// Byte order and the open file.

int host_is_big_endian() {
  const std::uint32_t one = 1;
  unsigned char first;
  std::memcpy(&first, &one, 1);
  return first == 0 ? 1 : 0;
}

static long long file_size_of(FILE* fp) {
  if (!fp) return -1;
  struct stat st;
  if (fstat(fileno(fp), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<long long>(st.st_size);
}

DbFile db_reader(FILE* fp) {
  DbFile f;
  f.fp = fp;
  f.version = DBFILEVERSION;
  f.legacy = DBLEGACY;
  f.size = file_size_of(fp);
  return f;
}

DbFile db_writer(FILE* fp) {
  DbFile f;
  f.fp = fp;
  return f;
}

int swap_db_word(const DbFile& f, void* word) {
  if (!f.swap || !word) return 0;
  unsigned char* b = static_cast<unsigned char*>(word);
  std::swap(b[0], b[3]);
  std::swap(b[1], b[2]);
  return 1;
}

int swap_db_dword(const DbFile& f, void* word) {
  if (!f.swap || !word) return 0;
  unsigned char* b = static_cast<unsigned char*>(word);
  for (int i = 0; i < 4; ++i) std::swap(b[i], b[7 - i]);
  return 1;
}

void swap_db_words(const DbFile& f, void* words, std::size_t n) {
  if (!f.swap || !words) return;
  unsigned char* b = static_cast<unsigned char*>(words);
  for (std::size_t i = 0; i < n; ++i, b += 4) {
    std::swap(b[0], b[3]);
    std::swap(b[1], b[2]);
  }
}

// ---------------------------------------------------------------------------
// Writing.

int db_write_bytes(DbFile& f, const void* data, std::size_t bytes) {
  if (!f.fp) {
    f.write_failed = 1;
    return -1;
  }
  if (bytes == 0) return 1;
  if (std::fwrite(data, 1, bytes, f.fp) != bytes) {
    f.write_failed = 1;
    return -1;
  }
  return 1;
}

int db_write_int(DbFile& f, int value) { return db_write_bytes(f, &value, 4); }

int db_write_rec_count(DbFile& f, int count, const void* payload, std::size_t bytes) {
  if (db_write_int(f, count) < 0) return -1;
  if (db_write_bytes(f, payload, bytes) < 0) return -1;
  return db_write_int(f, count);
}

int db_write_rec(DbFile& f, const void* payload, std::size_t bytes) {
  if (bytes > static_cast<std::size_t>(INT_MAX)) {
    f.write_failed = 1;
    return -1;
  }
  return db_write_rec_count(f, static_cast<int>(bytes), payload, bytes);
}

// ---------------------------------------------------------------------------
// Reading.

int db_read_bytes(DbFile& f, void* data, std::size_t bytes) {
  if (!f.fp) return -1;
  if (bytes == 0) return 1;
  return std::fread(data, 1, bytes, f.fp) == bytes ? 1 : -1;
}

int db_read_int(DbFile& f, int& value) {
  int v;
  if (db_read_bytes(f, &v, 4) < 0) return -1;
  swap_db_word(f, &v);
  value = v;
  return 1;
}

int db_read_float(DbFile& f, float& value) {
  float v;
  if (db_read_bytes(f, &v, 4) < 0) return -1;
  swap_db_word(f, &v);
  value = v;
  return 1;
}

int read_db_rec_len(DbFile& f, int& count) { return db_read_bytes(f, &count, 4); }

int db_read_count(DbFile& f, int& count) { return db_read_int(f, count); }

int db_read_rec(DbFile& f, void* payload, std::size_t bytes, int words) {
  int count;
  if (read_db_rec_len(f, count) < 0) return -1;
  if (db_read_bytes(f, payload, bytes) < 0) return -1;
  if (words) swap_db_words(f, payload, bytes / 4);
  return read_db_rec_len(f, count);
}

int db_read_rec_exact(DbFile& f, void* payload, std::size_t bytes, int words) {
  int count;
  if (db_read_count(f, count) < 0) return -1;
  if (count < 0 || static_cast<std::size_t>(count) != bytes) return -1;
  if (db_read_bytes(f, payload, bytes) < 0) return -1;
  if (words) swap_db_words(f, payload, bytes / 4);
  return read_db_rec_len(f, count);
}

long long db_tell(DbFile& f) { return f.fp ? static_cast<long long>(ftello(f.fp)) : -1; }

int db_seek(DbFile& f, long long pos) {
  if (!f.fp || pos < 0) return -1;
  return fseeko(f.fp, static_cast<off_t>(pos), SEEK_SET) == 0 ? 1 : -1;
}

int db_bytes_remain(const DbFile& f, long long n) {
  if (n < 0) return 0;
  if (f.size < 0 || !f.fp) return 1;
  long long pos = static_cast<long long>(ftello(f.fp));
  if (pos < 0) return 1;
  return f.size - pos >= n ? 1 : 0;
}

int db_skip(DbFile& f, long long n) {
  if (n < 0 || !db_bytes_remain(f, n)) return -1;
  if (n == 0) return 1;
  if (f.size >= 0) return fseeko(f.fp, static_cast<off_t>(n), SEEK_CUR) == 0 ? 1 : -1;
  char buffer[4096];
  while (n > 0) {
    std::size_t part = n > 4096 ? 4096 : static_cast<std::size_t>(n);
    if (db_read_bytes(f, buffer, part) < 0) return -1;
    n -= static_cast<long long>(part);
  }
  return 1;
}

// ---------------------------------------------------------------------------
// Chunk runs.

namespace {

std::size_t item_bytes(int per_item, int kind) {
  return kind == DB_CHUNK_BYTES ? static_cast<std::size_t>(per_item)
                                : static_cast<std::size_t>(per_item) * 4;
}

bool run_arguments_ok(int items, int per_item, int per_chunk) {
  return items >= 0 && per_item >= 1 && per_chunk >= 1;
}

}  // namespace

int write_db_chunks(DbFile& f, const void* data, int items, int per_item, int per_chunk, int kind) {
  if (!run_arguments_ok(items, per_item, per_chunk)) return -1;
  const std::size_t size = item_bytes(per_item, kind);
  const char* p = static_cast<const char*>(data);
  int left = items;
  while (left > 0) {
    int n = left >= per_chunk ? per_chunk : left;
    if (db_write_rec(f, p, size * static_cast<std::size_t>(n)) < 0) return -1;
    p += size * static_cast<std::size_t>(n);
    left -= n;
  }
  return 1;
}

int write_db_word_chunks(DbFile& f, const void* data, int items, int per_item, int per_chunk,
                         int kind) {
  return write_db_chunks(f, data, items, per_item, per_chunk, kind == DB_CHUNK_BYTES ? 0 : kind);
}

int read_db_chunks(DbFile& f, void* data, int items, int per_item, int per_chunk, int kind) {
  if (!run_arguments_ok(items, per_item, per_chunk)) return -1;
  const std::size_t size = item_bytes(per_item, kind);
  char* p = static_cast<char*>(data);
  int left = items;
  while (left > 0) {
    int n = left >= per_chunk ? per_chunk : left;
    std::size_t bytes = size * static_cast<std::size_t>(n);
    if (!db_bytes_remain(f, static_cast<long long>(bytes) + 8)) return -1;
    if (db_read_rec(f, p, bytes, kind != DB_CHUNK_BYTES) < 0) return -1;
    p += bytes;
    left -= n;
  }
  return 1;
}

int read_db_float_chunks(DbFile& f, void* data, int items, int per_item, int per_chunk, int kind) {
  return read_db_chunks(f, data, items, per_item, per_chunk, kind == DB_CHUNK_BYTES ? 0 : kind);
}

long long db_chunks_size(int items, int per_item, int per_chunk, int kind) {
  if (!run_arguments_ok(items, per_item, per_chunk)) return 0;
  const long long size = static_cast<long long>(item_bytes(per_item, kind));
  const long long full = items / per_chunk;
  const long long rest = items % per_chunk;
  long long total = full * (size * per_chunk + 8);
  if (rest) total += size * rest + 8;
  return total;
}

// ---------------------------------------------------------------------------
// Header.

void format_db_date_at(const struct tm& when, char* text) {
  static const char* const months[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  int month = when.tm_mon >= 0 && when.tm_mon < 12 ? when.tm_mon : 0;
  char year[16];
  std::snprintf(year, sizeof year, "%04d", when.tm_year % 10000);
  year[0] = '2';
  year[1] = '0';
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%s %2d, %.4s at %2d:%2d:%2d", months[month],
                when.tm_mday % 100, year, when.tm_hour % 100, when.tm_min % 100,
                when.tm_sec % 100);
  std::memcpy(text, buffer, 24);
  text[24] = 0;
}

void format_db_date(char* text) {
  int day[3], time[3];
  get_today(day);
  get_time_of_day(time);
  struct tm local = {};
  local.tm_mday = day[0];
  local.tm_mon = day[1] - 1;
  local.tm_year = day[2];
  local.tm_hour = time[0];
  local.tm_min = time[1];
  local.tm_sec = time[2];
  format_db_date_at(local, text);
}

int write_db_header(DbFile& f, const char* version_text, const char* date_text) {
  if (db_write_rec(f, version_text, 10) < 0) return -1;
  if (db_write_rec(f, date_text, 24) < 0) return -1;
  if (db_write_rec(f, VIEWWIN, 16) < 0) return -1;
  if (db_write_rec(f, VIEWAXES, 36) < 0) return -1;
  return 1;
}

namespace {

int refuse_header(int message) {
  ring_bell();
  print_msg(message, "");
  return -1;
}

}  // namespace

int read_db_header(DbFile& f) {
  unsigned char first[4];
  if (db_read_bytes(f, first, 4) < 0) return refuse_header(100004);
  // The first byte tells the order: the count 10 little-endian begins with
  // 0x0A, big-endian with 0x00. Anything else is no database file.
  int swap;
  if (first[0] == 0x0A && first[1] == 0 && first[2] == 0 && first[3] == 0)
    swap = host_is_big_endian();
  else if (first[0] == 0 && first[1] == 0 && first[2] == 0 && first[3] == 0x0A)
    swap = 1 - host_is_big_endian();
  else
    return refuse_header(100004);
  DbFile probe = f;
  probe.swap = swap;
  char version_text[10];
  int closing;
  if (db_read_bytes(probe, version_text, 10) < 0 || db_read_int(probe, closing) < 0 ||
      closing != 10 || std::memcmp(version_text, "VERSION ", 8) != 0)
    return refuse_header(100004);
  const char d1 = version_text[8], d2 = version_text[9];
  if (d1 < '0' || d1 > '9' || d2 < '0' || d2 > '9') return refuse_header(100004);
  const int version = (d1 - '0') * 10 + (d2 - '0');
  if (version < DB_OLDEST_VERSION) return refuse_header(100005);

  // Date: at most 47 characters (never longer in a file this system wrote).
  int n;
  char date[48];
  if (db_read_int(probe, n) < 0 || n < 0 || n > 47) return refuse_header(100004);
  if (db_read_bytes(probe, date, static_cast<std::size_t>(n)) < 0 || db_read_int(probe, closing) < 0)
    return refuse_header(100004);
  date[n] = 0;
  if (char* comma = std::strchr(date, ',')) *comma = ' ';

  float window[4], axes[9];
  if (db_read_rec(probe, window, sizeof window, 1) < 0 || db_read_rec(probe, axes, sizeof axes, 1) < 0)
    return refuse_header(100004);

  f.swap = swap;
  f.version = version;
  f.newer = version > DB_VERSION ? 1 : 0;
  print_msg(100006, date);
  if (window[0] >= window[1]) window[1] = window[0] + 100.0f;
  if (window[2] >= window[3]) window[3] = window[2] + 90.0f;
  std::memcpy(VIEWWIN, window, sizeof window);
  std::memcpy(VIEWAXES, axes, sizeof axes);
  return 1;
}

// ---------------------------------------------------------------------------
// Blocks of other components: the "no data" forms.

namespace {

// marker word, length, bytes: writer of the empty form.
int write_marker_block(DbFile& f, int marker) {
  if (db_write_int(f, marker) < 0) return -1;
  return db_write_int(f, 0);
}

// Reader: the position is restored when the next word is not the marker;
// a present block is passed over by its length (checked against the file).
int read_marker_block(DbFile& f, int marker) {
  long long pos = db_tell(f);
  int word;
  if (db_read_int(f, word) < 0) return -1;
  if (word != marker) {
    db_seek(f, pos);
    return 0;
  }
  int n;
  if (db_read_int(f, n) < 0 || n < 0) return -1;
  return db_skip(f, n) < 0 ? -1 : 1;
}

// A tag record of `length` characters beginning with `prefix` (any of the
// given prefixes): 1 found (the tag in `tag`), 0 absent (position
// restored), -1 when the file ends, also inside a tag record of the right
// count (a file cut there is not complete).
int look_for_tag(DbFile& f, int length, const char* const* prefixes, char* tag) {
  long long pos = db_tell(f);
  int count;
  if (db_read_count(f, count) < 0) return -1;
  if (count != length) {
    db_seek(f, pos);
    return 0;
  }
  if (db_read_bytes(f, tag, static_cast<std::size_t>(length)) < 0) return -1;
  for (const char* const* p = prefixes; *p; ++p)
    if (std::strncmp(tag, *p, std::strlen(*p)) == 0) return read_db_rec_len(f, count) < 0 ? -1 : 1;
  db_seek(f, pos);
  return 0;
}

// Passes over one record by its count.
int skip_record(DbFile& f) {
  int count;
  if (db_read_count(f, count) < 0 || count < 0) return -1;
  if (db_skip(f, count) < 0) return -1;
  return read_db_rec_len(f, count);
}

// Data of a component that is not built yet cannot be kept: the user is
// told (message "%V IS NOT AVAILABLE YET").
constexpr int MSG_NOT_AVAILABLE = 119001;

// The die-face block of a model without die-face data, as the die-face
// writer lays it out for its initial state: tag 68, the body's length,
// then the body: the block title and version 8; section 6000 with the set
// block version 5, six empty part-role sets, the frame record (52 bytes:
// defined, origin 0, unit axes), the die-preparation state (version 2,
// kind 1, four empty lists, spare -1) and no flange-on-binder part; the
// addendum data (three counters 0, no addendum); the two section-line
// settings 0; and the sections of the other die-face stores, each with
// its tag and length 0 (nothing to save).
std::string empty_dieface_body() {
  std::string b = "DFE MANUAL PROFILE";
  auto word = [&b](int v) { b.append(reinterpret_cast<const char*>(&v), 4); };
  auto real = [&word](float v) {
    int w;
    std::memcpy(&w, &v, 4);
    word(w);
  };
  word(8);
  word(6000);
  word(120);
  word(5);
  for (int set = 0; set < 6; ++set) word(0);
  word(52);
  word(1);
  for (float v : {0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 1.f}) real(v);
  for (int v : {28, 2, 1, 0, 0, 0, 0, -1}) word(v);
  word(0);
  for (int v : {0, 0, 0, 0}) word(v);
  word(0);
  word(0);
  for (int tag : {70, 69, 75, 1000, 2000, 3000, 4000, 5000}) word(tag), word(0);
  return b;
}

int write_dieface_empty(DbFile& f) {
  const std::string body = empty_dieface_body();
  if (db_write_int(f, 68) < 0 || db_write_int(f, static_cast<int>(body.size())) < 0) return -1;
  return db_write_bytes(f, body.data(), body.size());
}

// The die-face reader's rules for what stands at its place: a short read
// (the file ends) fails; another tag or a length below 18 is no block
// (position restored); a block of another title is passed over. A block
// with die-face data is passed over by its length, and the user is told
// that it cannot be kept.
int read_dieface_empty(DbFile& f) {
  const long long pos = db_tell(f);
  int tag = 0, length = 0;
  char title[18];
  if (db_read_int(f, tag) < 0 || db_read_int(f, length) < 0 ||
      db_read_bytes(f, title, sizeof title) < 0)
    return -1;
  if (tag != 68 || length < 18) {
    db_seek(f, pos);
    return 1;
  }
  std::string body(static_cast<std::size_t>(length) - sizeof title, '\0');
  if (!db_bytes_remain(f, static_cast<long long>(body.size())) ||
      db_read_bytes(f, body.data(), body.size()) < 0)
    return -1;
  if (std::memcmp(title, "DFE MANUAL PROFILE", sizeof title) != 0) return 1;
  if (body.size() % 4 == 0) swap_db_words(f, body.data(), body.size() / 4);
  if (body != empty_dieface_body().substr(sizeof title)) print_msg(MSG_NOT_AVAILABLE, "DIE-FACE DATA");
  return 1;
}

int write_quicksetup_empty(DbFile& f) { return write_marker_block(f, 66); }
int read_quicksetup_empty(DbFile& f) { return read_marker_block(f, 66); }

// Draw beads: without beads nothing at all is written. The stream has no
// frame of its own: its tag word 69 tells it from what follows. A first
// word of 0 or below, or above 0 and not 69, is no stream (position
// restored; the file ending there fails); a stream that is there cannot be
// passed over without the draw-bead reader, so the load stops there.
int write_bead_empty(DbFile&) { return 1; }
int read_bead_empty(DbFile& f) {
  const long long pos = db_tell(f);
  int word = 0;
  if (db_read_int(f, word) < 0) return -1;
  const bool at_end = !db_bytes_remain(f, 1);
  if (word <= 0) {
    if (!at_end) db_seek(f, pos);
    return 1;
  }
  if (word != 69) {
    if (at_end) return -1;
    db_seek(f, pos);
    return 1;
  }
  print_msg(MSG_NOT_AVAILABLE, "DRAW BEADS");
  return -1;
}

// Tipping sets: none defined writes nothing; a block that is there (any
// layout: a tag, one record, a count record, the sets' record when the
// count is above 0) is passed over.
int write_tipping_empty(DbFile&) { return 1; }
int read_tipping_empty(DbFile& f) {
  static const char* const tags[] = {"KESTROVA_TIPPING_SET", "KESTROVATIPPINGSET", nullptr};
  char tag[20];
  int found = look_for_tag(f, 20, tags, tag);
  if (found <= 0) return found;
  if (skip_record(f) < 0) return -1;
  int count, n;
  if (db_read_count(f, count) < 0 || count != 4 || db_read_int(f, n) < 0 || read_db_rec_len(f, count) < 0)
    return -1;
  if (n > 0 && skip_record(f) < 0) return -1;
  return 1;
}

// Auto setup: kind 67 with length 0 (no setup document). The reader needs
// the block: any other kind fails the read.
int write_autosetup_empty(DbFile& f) { return write_marker_block(f, 67); }
int read_autosetup_empty(DbFile& f) {
  int kind;
  if (db_read_int(f, kind) < 0) return -1;
  if (kind != 67 && (kind < 671 || kind > 676)) return -1;
  int n;
  if (db_read_int(f, n) < 0) return -1;
  if (n <= 0) return 0;
  return db_skip(f, n) < 0 ? -1 : 0;
}

// One-step solver settings: the tag and the nine default words.
int write_onestep_empty(DbFile& f) {
  if (db_write_rec(f, "KESTROVA_TORMI_V01", 18) < 0) return -1;
  int words[9] = {0, 0, 200, 0, 0, 0, 0, 0, 0};
  const float reals[4] = {0.0f, 0.0f, 0.001f, 0.125f};
  std::memcpy(&words[5], reals, sizeof reals);
  return db_write_rec(f, words, sizeof words);
}
int read_onestep_empty(DbFile& f) {
  static const char* const tags[] = {"KESTROVA_TORMI", nullptr};
  char tag[18];
  int found = look_for_tag(f, 18, tags, tag);
  if (found <= 0) return found;
  return skip_record(f) < 0 ? -1 : 0;
}

// Springback compensation: the tag and a version-3 payload of defaults.
int write_comp_empty(DbFile& f) {
  if (db_write_rec(f, "KESTROVA_SCP_V03", 16) < 0) return -1;
  constexpr int WORDS = 17 + 8 * 1000;
  static int payload[WORDS];
  std::memset(payload, 0, sizeof payload);
  auto real = [](float v) {
    int w;
    std::memcpy(&w, &v, 4);
    return w;
  };
  payload[4] = 7;              // method
  payload[5] = 6;              // smooth level
  payload[6] = real(0.75f);    // scale factor
  payload[7] = 1;              // refined
  payload[9] = 1;              // global scope
  payload[10] = 1;             // inner
  payload[14] = real(1.0f);    // scale factor range: to
  payload[15] = real(0.1f);    // and step
  return db_write_rec(f, payload, sizeof payload);
}
int read_comp_empty(DbFile& f) {
  static const char* const tags[] = {"KESTROVA_SCP", nullptr};
  char tag[16];
  int found = look_for_tag(f, 16, tags, tag);
  if (found <= 0) return found;
  return skip_record(f) < 0 ? -1 : 0;
}

// Tube bending: written only while the bending process is set up, so
// never by the default; a block that is there cannot be passed over
// without its layout, so it fails the read.
int write_tube_empty(DbFile&) { return -1; }
int read_tube_empty(DbFile& f) {
  long long pos = db_tell(f);
  char text[11];
  if (db_read_bytes(f, text, 11) < 0 || std::memcmp(text, "RDB_PROCESS", 11) != 0) {
    db_seek(f, pos);
    return 0;
  }
  return -1;
}

void no_bead_conversion() {}

}  // namespace

DbBlockHooks DBBLOCKS[DBB_COUNT] = {
    {write_dieface_empty, read_dieface_empty},     {write_tipping_empty, read_tipping_empty},
    {write_quicksetup_empty, read_quicksetup_empty}, {write_autosetup_empty, read_autosetup_empty},
    {write_bead_empty, read_bead_empty},           {write_onestep_empty, read_onestep_empty},
    {write_comp_empty, read_comp_empty},           {write_tube_empty, read_tube_empty},
};
void (*CONVERT_OLD_BEADS)() = no_bead_conversion;

const char* empty_dieface_block_body(std::size_t& size) {
  static const std::string body = empty_dieface_body();
  size = body.size();
  return body.data();
}

void reset_db_block_hooks() {
  DBBLOCKS[DBB_DIEFACE] = {write_dieface_empty, read_dieface_empty};
  DBBLOCKS[DBB_TIPPING] = {write_tipping_empty, read_tipping_empty};
  DBBLOCKS[DBB_QUICKSETUP] = {write_quicksetup_empty, read_quicksetup_empty};
  DBBLOCKS[DBB_AUTOSETUP] = {write_autosetup_empty, read_autosetup_empty};
  DBBLOCKS[DBB_BEAD] = {write_bead_empty, read_bead_empty};
  DBBLOCKS[DBB_ONESTEP] = {write_onestep_empty, read_onestep_empty};
  DBBLOCKS[DBB_COMP] = {write_comp_empty, read_comp_empty};
  DBBLOCKS[DBB_TUBE] = {write_tube_empty, read_tube_empty};
  CONVERT_OLD_BEADS = no_bead_conversion;
}

static int write_block(DbBlock b, DbFile& f) { return DBBLOCKS[b].write ? DBBLOCKS[b].write(f) : 1; }
static int read_block(DbBlock b, DbFile& f) { return DBBLOCKS[b].read ? DBBLOCKS[b].read(f) : 0; }

// ---------------------------------------------------------------------------
// Sections by mask (snapshots) and in full (files).

int db_write_masked(DbFile& f, int mask) {
  if (mask & DBM_LINES) run_section(write_line_section, f);
  if (mask & DBM_NODES) run_section(write_node_section, f);
  if (mask & DBM_PARTS) run_section(write_part_section, f);
  if (mask & DBM_ELEMS) run_section(write_elem_section, f);
  if (mask & DBM_VIEWS) run_section(write_view_section, f);
  if (mask & DBM_BC) run_section(write_bc_section, f);
  if (mask & DBM_SETS) run_section(write_set_section, f);
  if (mask & DBM_MATS) run_section(write_mat_section, f);
  if (mask & DBM_INTF) run_section(write_intf_section, f);
  if (mask & DBM_BEADLINES) run_section(write_bead_section, f);
  if (mask & DBM_SURFS) run_section(write_surf_section, f);
  if (mask & DBM_LCS) run_section(write_lcs_section, f);
  if (mask & DBM_PROCESS)
    run_section(write_aux_section, f);
  else if (mask & DBM_SETTINGS)
    run_section(write_aux_settings, f);
  run_section(write_db_addition, f);
  if (mask & DBM_PROFILE) run_section(write_profile_section, f);
  if (mask & DBM_DIEFACE) {
    write_block(DBB_DIEFACE, f);
    write_block(DBB_TIPPING, f);
  }
  if (mask & DBM_QUICKSETUP) write_block(DBB_QUICKSETUP, f);
  write_block(DBB_BEAD, f);
  if (mask & (DBM_SETTINGS | DBM_PROCESS)) write_db_load_curves(f);
  return f.write_failed ? -1 : 1;
}

int db_read_masked(DbFile& f, int mask) {
  if (mask & DBM_LINES) run_section(read_line_section, f);
  if (mask & DBM_NODES) run_section(read_node_section, f);
  if (mask & DBM_PARTS) run_section(read_part_section, f);
  if (mask & DBM_ELEMS) run_section(read_elem_section, f);
  if (mask & DBM_VIEWS) run_section(read_view_section, f);
  if (mask & DBM_BC) run_section(read_bc_section, f);
  if (mask & DBM_SETS) run_section(read_set_section, f);
  if (mask & DBM_MATS) run_section(read_mat_section, f);
  if (mask & DBM_INTF) run_section(read_intf_section, f);
  if (mask & DBM_BEADLINES) run_section(read_bead_section, f);
  if (mask & DBM_SURFS) run_section(read_surf_section, f);
  if (mask & DBM_LCS) run_section(read_lcs_section, f);
  if (mask & DBM_PROCESS)
    run_section(read_aux_section, f);
  else if (mask & DBM_SETTINGS)
    run_section(read_aux_settings, f);
  run_section(read_db_addition, f);
  if (mask & DBM_PROFILE) run_section(read_profile_section, f);
  if (mask & DBM_DIEFACE) {
    read_block(DBB_DIEFACE, f);
    read_block(DBB_TIPPING, f);
  }
  if (mask & DBM_QUICKSETUP) read_block(DBB_QUICKSETUP, f);
  read_block(DBB_BEAD, f);
  if (mask & (DBM_SETTINGS | DBM_PROCESS)) read_db_load_curves(f);
  return 1;
}

int read_db_file(DbFile& f) {
  f.load_msgs = 1;
  f.newer = 0;
  if (read_db_header(f) < 0) return -1;
  // A file without load curves holds a model without any.
  reset_load_curve_store();

  const SectionFn model_rows[] = {read_line_section, read_node_section, read_part_section,
                                  read_elem_section, read_view_section, read_bc_section,
                                  read_set_section,  read_mat_section,  read_intf_section,
                                  read_bead_section, read_surf_section, read_lcs_section};
  for (SectionFn fn : model_rows)
    if (run_section(fn, f) < 0) return -1;
  if (f.legacy && run_section(skip_legacy_section, f) < 0) return -1;
  if (run_section(read_aux_section, f) < 0) return -1;
  if (f.newer) print_msg(104521, "");

  // Later rows: the first failure ends the read with 0.
  if (run_section(read_db_addition, f) < 0) return 0;
  if (run_section(read_profile_section, f) < 0) return 0;
  if (read_block(DBB_DIEFACE, f) < 0) return 0;
  if (read_block(DBB_TIPPING, f) < 0) return 0;
  read_block(DBB_QUICKSETUP, f);
  if (f.version < 55) CONVERT_OLD_BEADS();
  if (read_block(DBB_AUTOSETUP, f) < 0) return 0;
  if (read_block(DBB_BEAD, f) < 0) return 0;
  if (read_block(DBB_ONESTEP, f) < 0) return 0;
  if (read_block(DBB_COMP, f) < 0) return 0;
  // The optional tagged sections and the tube block: nothing left in the
  // file means none of them stands there.
  const bool at_end = !db_bytes_remain(f, 1);
  if (!at_end && (f.version == 55 || f.version == 56)) {
    if (run_section(read_db_partsaux, f) < 0) return 0;
    if (run_section(read_db_addition, f) < 0) return 0;
  }
  if (db_bytes_remain(f, 1) && read_block(DBB_TUBE, f) < 0) return 0;
  // The load curves stand after everything else.
  if (read_db_load_curves(f) < 0) return 0;
  compact_model();
  return 1;
}

// ---------------------------------------------------------------------------
// Whole files.

namespace {

std::string folder_of(const std::string& path) {
  std::size_t cut = path.find_last_of('/');
  return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

int save_failed(const char* temp_path, FILE* fp) {
  if (fp) std::fclose(fp);
  if (temp_path) unlink(temp_path);
  free_db_buffers();
  print_msg(100097, "");
  return -1;
}

}  // namespace

int save_db_file(const char* path) {
  dbfile_record(std::string("save_db_file ") + (path ? path : ""));
  if (!path || !*path) {
    print_msg(100097, "");
    return -1;
  }
  if (alloc_db_buffers() < 0) return -1;
  DBOPEN = 1;
  struct Closed {
    ~Closed() { DBOPEN = 0; }
  } closed;

  // The new file is written beside the target and renamed over it only
  // when complete, so a failed save keeps the last good copy.
  std::string target = path;
  std::string temp = folder_of(target) + ".kvsave.XXXXXX";
  int fd = create_replacement_file(temp, target);
  if (fd < 0) return save_failed(nullptr, nullptr);
  FILE* fp = fdopen(fd, "wb");
  if (!fp) {
    close(fd);
    return save_failed(temp.c_str(), nullptr);
  }
  static char stream_buffer[1 << 20];
  setvbuf(fp, stream_buffer, _IOFBF, sizeof stream_buffer);

  DbFile f = db_writer(fp);
  char version_text[16];
  std::snprintf(version_text, sizeof version_text, "VERSION %1d%1d", DB_VERSION / 10, DB_VERSION % 10);
  char date[32];
  format_db_date(date);
  write_db_header(f, version_text, date);

  const SectionFn model_rows[] = {write_line_section, write_node_section, write_part_section,
                                  write_elem_section, write_view_section, write_bc_section,
                                  write_set_section,  write_mat_section,  write_intf_section,
                                  write_bead_section, write_surf_section, write_lcs_section,
                                  write_aux_section,  write_db_addition,  write_profile_section};
  for (SectionFn fn : model_rows) run_section(fn, f);
  for (DbBlock b : {DBB_DIEFACE, DBB_TIPPING, DBB_QUICKSETUP, DBB_AUTOSETUP, DBB_BEAD, DBB_ONESTEP,
                    DBB_COMP, DBB_TUBE})
    write_block(b, f);
  write_db_load_curves(f);

  if (f.write_failed || std::fflush(fp) != 0 || std::ferror(fp) || fsync(fileno(fp)) != 0)
    return save_failed(temp.c_str(), fp);
  if (std::fclose(fp) != 0) return save_failed(temp.c_str(), nullptr);
  if (std::rename(temp.c_str(), target.c_str()) != 0) return save_failed(temp.c_str(), nullptr);
  free_db_buffers();
  print_msg(100098, "");
  return 1;
}

void save_to_db_path() {
  set_busy_lamp();
  set_main_cursor(0);
  save_db_file(DBPATH);
  set_ready_lamp();
  set_main_cursor(1);
}

int load_db_file(FILE* fp) {
  if (!fp) return -1;
  if (alloc_db_buffers() < 0) return -1;
  DBOPEN = 1;
  struct Closed {
    ~Closed() { DBOPEN = 0; }
  } closed;

  // Keep the model as it stands, to put it back when the file is refused
  // or a model section fails.
  float window[4], axes[9];
  std::memcpy(window, VIEWWIN, sizeof window);
  std::memcpy(axes, VIEWAXES, sizeof axes);
  FILE* keep = open_temp_file();
  if (keep) {
    DbFile k = db_writer(keep);
    if (db_write_masked(k, DBM_ALL) < 0 || std::fflush(keep) != 0) {
      close_temp_file(keep);
      keep = nullptr;
    }
  }

  DbFile f = db_reader(fp);
  int result = read_db_file(f);
  if (result < 0) {
    if (keep) {
      std::rewind(keep);
      DbFile k = db_reader(keep);
      k.version = DB_VERSION;
      k.legacy = 0;
      db_read_masked(k, DBM_ALL);
    }
    std::memcpy(VIEWWIN, window, sizeof window);
    std::memcpy(VIEWAXES, axes, sizeof axes);
  } else {
    DBFILEVERSION = f.version > DB_VERSION ? DB_VERSION : f.version;
    repair_model_after_load();
  }
  if (keep) close_temp_file(keep);
  free_db_buffers();
  return result;
}
