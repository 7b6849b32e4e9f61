// The database file (.kv): length-framed records in either byte order, the
// chunked runs of large arrays, the header, the work buffers and the open
// file record that every section writer and reader takes.
//
// A record is an int32 byte count, the payload and the same count again.
// Every number is a 32-bit word in the writer's byte order (always the
// host's); texts are bytes and are never reversed. A reader learns the
// file's order from its first byte and reverses every word it takes as a
// number while `DbFile::swap` is set.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// Layout version written by this program, and the oldest one read.
constexpr int DB_VERSION = 56;
constexpr int DB_OLDEST_VERSION = 26;

// Items per full chunk of a chunked array run.
constexpr int DB_CHUNK_INTS = 60000;    // int32 lists
constexpr int DB_CHUNK_POINTS = 20000;  // 3-float points
constexpr int DB_CHUNK_ELEMS = 6000;    // 10-word element records
constexpr int DB_CHUNK_CODES = 60000;   // 7-byte element codes

// Kinds of a chunk run: 0 and 1 word arrays (alike), 2 byte items.
enum DbChunkKind { DB_CHUNK_WORDS = 0, DB_CHUNK_WORDS1 = 1, DB_CHUNK_BYTES = 2 };

// The work buffers of one save, load or snapshot (null outside of one).
constexpr std::size_t DBWORK12_BYTES = 12000000;
constexpr std::size_t DBWORK3_BYTES = 4000000;
extern char* DBWORK1;
extern char* DBWORK2;
extern char* DBWORK3;
// 1, or -1 after "KESTROVA ERROR:Cann't alloc memory .\n" on the console
// (nothing is kept then).
int alloc_db_buffers();
// Frees what is allocated and clears the pointers.
void free_db_buffers();

// An open database or snapshot file and the reader state of one read.
struct DbFile {
  FILE* fp = nullptr;
  int swap = 0;                // 1: reverse every word read as a number
  int version = DB_VERSION;    // the file's layout version
  int load_msgs = 0;           // 1 during a full load: progress messages shown
  int newer = 0;               // the header holds a version above DB_VERSION
  int legacy = 0;              // converted from the old format: legacy row read
  int write_failed = 0;        // a write went wrong (the save is not good)
  long long size = -1;         // bytes in the file when known (reading)
};

// State kept between reads: the version of the last database header read
// (DB_VERSION when none), used by snapshot restores, and the legacy flag
// set by the conversion of an old-format file.
extern int DBFILEVERSION;
extern int DBLEGACY;

// Opens a DbFile over an open FILE for reading: size measured, swap 0,
// version from DBFILEVERSION, legacy from DBLEGACY.
DbFile db_reader(FILE* fp);
// The same for writing: host order.
DbFile db_writer(FILE* fp);

int host_is_big_endian();  // 0 on the supported platforms

// Reverses the 4 (8) bytes of a word in place when the swap flag is set;
// 1 when it reversed, 0 otherwise.
int swap_db_word(const DbFile& f, void* word);
int swap_db_dword(const DbFile& f, void* word);
// Reverses n consecutive 32-bit words in place when the swap flag is set.
void swap_db_words(const DbFile& f, void* words, std::size_t n);

// --- Writing. Every write is checked: -1 (and f.write_failed) on failure, 1 otherwise.
int db_write_bytes(DbFile& f, const void* data, std::size_t bytes);
int db_write_int(DbFile& f, int value);  // one raw word, no framing
// A framed record: count = bytes, the payload, count.
int db_write_rec(DbFile& f, const void* payload, std::size_t bytes);
// A framed record whose count field differs from its payload size (the
// element-code chunks and other records the sections name).
int db_write_rec_count(DbFile& f, int count, const void* payload, std::size_t bytes);

// --- Reading. 1, or -1 at the end of the file or on a read error.
int db_read_bytes(DbFile& f, void* data, std::size_t bytes);
int db_read_int(DbFile& f, int& value);      // one raw word, reversed as needed
int db_read_float(DbFile& f, float& value);  // one raw word, reversed as needed
// One count field into count unchanged (a caller needing its value reverses it).
int read_db_rec_len(DbFile& f, int& count);
// One count field, reversed as needed.
int db_read_count(DbFile& f, int& count);
// A framed record: count, `bytes` bytes of payload, count. With words != 0
// the payload is a run of 32-bit words and each is reversed as needed. The
// count fields are not compared.
int db_read_rec(DbFile& f, void* payload, std::size_t bytes, int words);
// The same, but the leading count must equal `bytes` (-1 otherwise, the
// payload not read).
int db_read_rec_exact(DbFile& f, void* payload, std::size_t bytes, int words);
// Skips n bytes: -1 when fewer remain (the position is then undefined).
int db_skip(DbFile& f, long long n);
// 1 when at least n more bytes stand in the file (always 1 when its size
// is unknown); a check for counts read from the file before they are used.
int db_bytes_remain(const DbFile& f, long long n);
long long db_tell(DbFile& f);
int db_seek(DbFile& f, long long pos);  // 1 or -1

// --- Chunked array runs. `data` addresses the first item; items of
// `per_item` words (kind 0 or 1) or of `per_item` bytes (kind 2).
int write_db_chunks(DbFile& f, const void* data, int items, int per_item, int per_chunk, int kind);
int write_db_word_chunks(DbFile& f, const void* data, int items, int per_item, int per_chunk,
                         int kind);
// Read the run of `items` items; 1, or -1 on a short file, a negative item
// count or an item size below 1.
int read_db_chunks(DbFile& f, void* data, int items, int per_item, int per_chunk, int kind);
int read_db_float_chunks(DbFile& f, void* data, int items, int per_item, int per_chunk, int kind);
// Bytes, count fields included, that the run of a word array occupies.
long long db_chunks_size(int items, int per_item, int per_chunk, int kind);

// --- Header.
// The 24 characters of the save date and a NUL ("Jan  5, 2026 at  9: 5: 3").
void format_db_date(char* text);
void format_db_date_at(const struct tm& when, char* text);
int write_db_header(DbFile& f, const char* version_text, const char* date_text);
// Reads the four header records: sets f.swap, f.version, f.newer and
// VIEWWIN/VIEWAXES (the window repaired when empty). 1, or -1 with a bell
// and message 100004 (not a database file) or 100005 (too old).
int read_db_header(DbFile& f);

// --- Whole files.
// Writes the whole model. 1 when written; -1 (the previous file at `path`
// untouched) when the file cannot be created, a write fails or the work
// buffers are not available.
int save_db_file(const char* path);
// Saves to DBPATH with the busy lamp and hourglass.
void save_to_db_path();
// Reads a whole database from an open file (the caller opens and closes
// it): 1 read completely; 0 the model sections were read and a later
// block failed; -1 the file was refused or a model section failed (the
// model in memory is then as it was before the call), or no work buffers.
int load_db_file(FILE* fp);
// The reading of every row in order, without buffers; same results.
int read_db_file(DbFile& f);

// --- Section masks of the snapshots (and of the restore after a refused load).
enum DbMask : int {
  DBM_LINES = 0x1,
  DBM_NODES = 0x2,
  DBM_PARTS = 0x4,
  DBM_ELEMS = 0x8,
  DBM_VIEWS = 0x10,
  DBM_BC = 0x20,
  DBM_SETS = 0x40,
  DBM_MATS = 0x80,
  DBM_INTF = 0x100,
  DBM_BEADLINES = 0x200,
  DBM_SURFS = 0x400,
  DBM_LCS = 0x800,
  DBM_SETTINGS = 0x1000,  // process settings without their scratch files
  DBM_PROFILE = 0x2000,
  DBM_DIEFACE = 0x4000,  // die-face and tipping-set blocks
  DBM_QUICKSETUP = 0x8000,
  DBM_PROCESS = 0x10000,  // process settings, full form
  DBM_ALL = 0x1FFFF,
};
// The masked sections in file order without the header (the addition
// section and the draw-bead block always). Write: 1, or -1 when a write
// failed. Read: 1; the readers' results are not examined.
int db_write_masked(DbFile& f, int mask);
int db_read_masked(DbFile& f, int mask);

// --- Blocks of other components (written and read at their fixed places).
// Each slot holds a writer and a reader; until a component installs its
// own, the defaults write and read the block's "no data" form, as the
// component lays it out, and pass over a block that is present where its
// layout allows (the draw-bead stream has no frame: a stream that is there
// ends the load, incomplete).
using DbBlockWriter = int (*)(DbFile&);
using DbBlockReader = int (*)(DbFile&);
enum DbBlock {
  DBB_DIEFACE = 0,  // tag word 68, length, body ("DFE MANUAL PROFILE", version, sections)
  DBB_TIPPING,      // tag record "KESTROVATIPPINGSET03" and its records
  DBB_QUICKSETUP,   // marker word 66, length, bytes
  DBB_AUTOSETUP,    // kind word 67 (or 671..676), length, bytes
  DBB_BEAD,         // draw-bead stream: tag word 69, version, data, no frame; none without beads
  DBB_ONESTEP,      // tag record "KESTROVA_TORMI_V01" and its data record
  DBB_COMP,         // tag record "KESTROVA_SCP_V03" and its data record
  DBB_TUBE,         // "RDB_PROCESS_NEW" without count fields, then its payload
  DBB_COUNT
};
struct DbBlockHooks {
  DbBlockWriter write;
  DbBlockReader read;
};
extern DbBlockHooks DBBLOCKS[DBB_COUNT];
// Puts the default "no data" writer and reader of every block back.
void reset_db_block_hooks();
// The body of the die-face block of a model without die-face data (title
// included), as the default writer lays it out: `size` bytes.
const char* empty_dieface_block_body(std::size_t& size);
// Draw-bead conversion of files of version below 55 (a no-op until the
// draw-bead component installs its own).
extern void (*CONVERT_OLD_BEADS)();
