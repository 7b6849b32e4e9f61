#include "dieface/dieface_block.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "base/command_standins.h"
#include "base/messages.h"
#include "dieface/dfe_part_sets.h"
#include "dieface/dieface_data.h"
#include "geometry/sym_plane.h"
#include "model/db_format.h"

namespace {

constexpr int DIEFACE_TAG = 68;
constexpr int SETTINGS_TAG = 69;
constexpr std::size_t TITLE = 18;
constexpr int SYM_RECORD = 68;
constexpr int OTHER_RECORD = 12;
constexpr int SETS_TAG = 6000;
// Where section 6000 stands in the body: after the title and the version.
constexpr std::size_t SETS_AT = TITLE + 4;
constexpr int MSG_SETS_DAMAGED = 104901;

void not_kept() { print_msg(MSG_NOT_AVAILABLE, "DIE-FACE DATA"); }

// Host-order word at byte offset at of the body, or `fallback` past its end.
int word_at(const std::string& body, std::size_t at, int fallback = 0) {
  if (at + 4 > body.size()) return fallback;
  int w;
  std::memcpy(&w, body.data() + at, 4);
  return w;
}

// Steps past the tagged section at `at` when its tag is `tag`; false when
// its length runs past the body.
bool skip_section(const std::string& body, std::size_t& at, int tag) {
  if (word_at(body, at, tag + 1) != tag) return true;
  const int n = word_at(body, at + 4, -1);
  if (n < 0 || at + 8 + std::size_t(n) > body.size()) return false;
  at += 8 + std::size_t(n);
  return true;
}

}  // namespace

void write_settings_section(void** buf, int& length) { pack_sym_plane(buf, length); }

void read_settings_section(const DbFile& f, const void* payload, int length) {
  if (!payload || length == 0) {
    free_sym_plane();
    return;
  }
  if (length == SYM_RECORD || length == SYM_RECORD + OTHER_RECORD) unpack_sym_plane(f, payload, SYM_RECORD);
  if (length == OTHER_RECORD || length == SYM_RECORD + OTHER_RECORD) not_kept();
}

int write_dieface_block(DbFile& f) {
  std::size_t n = 0;
  const char* empty = empty_dieface_block_body(n);
  std::string body(empty, n);
  void* rec = nullptr;
  int length = 0;
  write_settings_section(&rec, length);
  if (rec && length > 0) {
    // The settings section is the second of the eight tagged sections that
    // end the body.
    const std::size_t at = n - 7 * 8;
    body.replace(at + 4, 4, reinterpret_cast<const char*>(&length), 4);
    body.insert(at + 8, static_cast<const char*>(rec), std::size_t(length));
  }
  std::free(rec);
  // Section 6000 holds the part-role sets.
  std::string sets;
  write_dfe_part_sets(sets);
  const int sets_length = int(sets.size());
  const int empty_length = word_at(body, SETS_AT + 4);
  body.replace(SETS_AT + 4, 4, reinterpret_cast<const char*>(&sets_length), 4);
  body.replace(SETS_AT + 8, std::size_t(empty_length), sets);
  if (db_write_int(f, DIEFACE_TAG) < 0 || db_write_int(f, int(body.size())) < 0) return -1;
  return db_write_bytes(f, body.data(), body.size());
}

int read_dieface_block(DbFile& f) {
  reset_dfe_data();
  read_settings_section(f, nullptr, 0);
  const long long pos = db_tell(f);
  int tag = 0, length = 0;
  char title[TITLE];
  if (db_read_int(f, tag) < 0 || db_read_int(f, length) < 0 || db_read_bytes(f, title, sizeof title) < 0)
    return -1;
  if (tag != DIEFACE_TAG || length < int(TITLE)) {
    db_seek(f, pos);
    return 1;
  }
  std::string raw(std::size_t(length) - TITLE, '\0');
  if (!db_bytes_remain(f, static_cast<long long>(raw.size())) || db_read_bytes(f, raw.data(), raw.size()) < 0)
    return -1;
  if (std::memcmp(title, "DFE MANUAL PROFILE", TITLE) != 0) return 1;
  std::string body = raw;
  if (body.size() % 4 == 0) swap_db_words(f, body.data(), body.size() / 4);
  std::size_t n = 0;
  const char* empty = empty_dieface_block_body(n);

  // The part-role sets. The file's section 6000 then gives way to the empty
  // one, so that the rest of the body is judged as before.
  clear_dfe_part_sets();
  const std::size_t sets_at = SETS_AT - TITLE;
  if (word_at(body, sets_at, SETS_TAG + 1) == SETS_TAG) {
    const int length = word_at(body, sets_at + 4, -1);
    if (length < 0 || sets_at + 8 + std::size_t(length) > body.size()) {
      print_msg(MSG_SETS_DAMAGED, "");
      return 1;
    }
    if (read_dfe_part_sets(body.data() + sets_at + 8, length) < 0) print_msg(MSG_SETS_DAMAGED, "");
    int empty_length;
    std::memcpy(&empty_length, empty + SETS_AT + 4, 4);
    for (std::string* b : {&body, &raw}) {
      b->replace(sets_at + 8, std::size_t(length), empty + SETS_AT + 8, std::size_t(empty_length));
      b->replace(sets_at + 4, 4, reinterpret_cast<const char*>(&empty_length), 4);
    }
  }

  // Version, the part-role sets, the addendum data (without addenda), the
  // two section-line settings and the section-line store lead to the
  // settings section.
  std::size_t at = 4;
  bool found = skip_section(body, at, 6000) && word_at(body, at + 12, -1) == 0;
  if (found) {
    at += 16 + 8;
    found = skip_section(body, at, 70) && word_at(body, at) == SETTINGS_TAG;
  }
  if (found) {
    const int n = word_at(body, at + 4, -1);
    found = n >= 0 && at + 8 + std::size_t(n) <= body.size();
    if (found) {
      // The payload goes to its reader in the file's byte order.
      read_settings_section(f, raw.data() + at + 8, n);
      body.erase(at + 8, std::size_t(n));
      const int zero = 0;
      body.replace(at + 4, 4, reinterpret_cast<const char*>(&zero), 4);
    }
  }
  if (!found || body.size() != n - TITLE || std::memcmp(body.data(), empty + TITLE, body.size()) != 0) not_kept();
  return 1;
}

void install_dieface_block() { DBBLOCKS[DBB_DIEFACE] = {write_dieface_block, read_dieface_block}; }
