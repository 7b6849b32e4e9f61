// Process settings: part roles, analysis and control settings, unit
// factors, the tool table and names, the analysis words, the dynain block
// with its two scratch files, and the section-line set-up.
#include "model/db_sections_process.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/defaults.h"
#include "base/menus.h"
#include "analysis/analysis_setup.h"
#include "model/db_sections.h"
#include "model/db_sections_util.h"
#include "model/db_tables.h"
#include "model/dbfile.h"
#include "model/store.h"

using namespace dbsec;

namespace {

constexpr char AUX_TAG[] = "KV_AUX_VERSION_002";
constexpr int AUX_TAG_LEN = 18;
constexpr int AUX_LEN_FULL = 4502, AUX_LEN_NOTAG = 4484, AUX_LEN_3WORDS = 4476,
              AUX_LEN_SHORT = 4464;
constexpr int TOOL_COUNT_FIELD = 12416;
constexpr int TEXT_REC = 80;

std::string scratch(const char* name) {
  char path[1024];
  make_scratch_name(name, path, sizeof path);
  return path;
}

// The process record's body after the tag (4484 bytes).
std::vector<unsigned char> process_body() {
  ProcessWords w = PROCW;
  w.single9[3] = ISTROKE;
  std::vector<unsigned char> b;
  auto put = [&b](const void* p, std::size_t n) {
    const auto* c = static_cast<const unsigned char*>(p);
    b.insert(b.end(), c, c + n);
  };
  put(&PARTROLE[1], 4000);
  put(w.w10, sizeof w.w10);
  put(w.ctl7, sizeof w.ctl7);
  put(w.single9, sizeof w.single9);
  put(w.ctl11, sizeof w.ctl11);
  put(w.adapt8, sizeof w.adapt8);
  put(w.tube60, sizeof w.tube60);
  put(w.w5a, sizeof w.w5a);
  put(w.text24, sizeof w.text24);
  put(w.w5b, sizeof w.w5b);
  return b;
}

// Reads the body of a process record of `len` bytes (after the tag) into
// the tables; the words of a file of the other order are reversed.
void take_process_body(const DbFile& f, const unsigned char* p, int len) {
  auto words = [&f, &p](int* dst, int n) {
    for (int i = 0; i < n; ++i, p += 4) dst[i] = word_at(f, p);
  };
  words(&PARTROLE[1], 1000);
  words(PROCW.w10, 10);
  words(PROCW.ctl7, 7);
  words(PROCW.single9, 9);
  words(PROCW.ctl11, 11);
  words(PROCW.adapt8, 8);
  words(PROCW.tube60, 60);
  words(PROCW.w5a, 5);
  std::memcpy(PROCW.text24, p, 24);
  p += 24;
  if (len == AUX_LEN_NOTAG) {
    words(PROCW.w5b, 5);
  } else if (len == AUX_LEN_3WORDS) {
    words(PROCW.w5b, 3);
    float x = 0.0f;
    std::memcpy(&x, &PROCW.w5b[2], 4);
    const float v = std::exp(x) - 1.0f;
    std::memcpy(&PROCW.w5b[3], &v, 4);
  }
  ISTROKE = PROCW.single9[3];
}

int write_text_rec(DbFile& f, const char* text, std::size_t n) {
  char rec[TEXT_REC];
  std::memset(rec, 0, sizeof rec);
  std::memcpy(rec, text, std::min(n, static_cast<std::size_t>(TEXT_REC - 1)));
  return db_write_rec(f, rec, TEXT_REC);
}
int write_text_rec(DbFile& f, const char* text) { return write_text_rec(f, text, std::strlen(text)); }

// Reads one 80-byte text record (NUL added at the end); -1 when the record
// is short or has another length.
int read_text_rec(DbFile& f, char* text) {
  int len = 0, closing = 0;
  if (db_read_count(f, len) < 0 || len != TEXT_REC) return -1;
  if (db_read_bytes(f, text, TEXT_REC) < 0 || read_db_rec_len(f, closing) < 0) return -1;
  text[TEXT_REC] = '\0';
  return 1;
}

// Copies the adaptivity file as text records of at most 79 bytes each.
void write_adp_block(DbFile& f, FILE* in) {
  write_text_rec(f, "adpc kestrova.adp");
  char part_text[TEXT_REC];
  while (std::fgets(part_text, TEXT_REC, in) != nullptr) write_text_rec(f, part_text);
  write_text_rec(f, "end adpc");
}

// Copies the initial-stress file group by group (see read_ssn_block).
void write_ssn_block(DbFile& f, FILE* in) {
  write_text_rec(f, "ssin kestrova.ssn");
  int written = 0;
  int rec[8];
  auto get = [&]() { return std::fread(rec, 4, 8, in) == 8; };
  while (written < STRESSRECS) {
    int strain[2][8];
    if (!get()) break;
    std::memcpy(strain[0], rec, 32);
    if (!get()) break;
    std::memcpy(strain[1], rec, 32);
    if (!get()) break;
    int head[5];
    std::memcpy(head, rec, 20);
    head[2] = std::max(head[2], 1);
    db_write_rec(f, strain[0], 24);
    db_write_rec(f, strain[1], 24);
    db_write_rec(f, head, 20);
    written += 3;
    const long long stresses = static_cast<long long>(std::max(head[1], 0)) * head[2];
    const int hist = head[3] > 0 ? (head[3] + 7) / 8 : 0;
    bool ok = true;
    for (long long s = 0; s < stresses && ok; ++s) {
      if (!(ok = get())) break;
      db_write_rec(f, rec, 32);
      ++written;
      for (int h = 0; h < hist && ok; ++h) {
        if (!(ok = get())) break;
        db_write_rec(f, rec, 32);
        ++written;
      }
    }
    if (!ok) break;
  }
  write_text_rec(f, "end strs");
}

int write_tail(DbFile& f, bool full) {
  wr_words(f, SECLW18, 18);
  wr_words(f, SECLW12, 12);
  wr_words(f, SECLFLAG, 3);
  (void)full;
  wr_words(f, AUXEXTRA, 1000);
  return f.write_failed ? -1 : 1;
}

int write_tables(DbFile& f) {
  wr_words(f, UNITFACT, 2);
  db_write_rec_count(f, TOOL_COUNT_FIELD, &TOOLREC, sizeof TOOLREC);
  db_write_rec(f, &TOOLNAMES, sizeof TOOLNAMES);
  wr_words(f, ANALW, 1000);
  return f.write_failed ? -1 : 1;
}

// Reads the process record (forms by its length) and the records up to the
// analysis words. version out: the section version (0 for untagged forms).
int read_head(DbFile& f, bool tagged_allowed, int& version) {
  int len = 0;
  if (db_read_count(f, len) < 0) return -1;
  const bool ok_len = (tagged_allowed && len == AUX_LEN_FULL) || len == AUX_LEN_NOTAG ||
                      len == AUX_LEN_3WORDS || len == AUX_LEN_SHORT;
  if (!ok_len) return bad_data("process settings");
  std::vector<unsigned char> buf(static_cast<std::size_t>(len));
  if (db_read_bytes(f, buf.data(), buf.size()) < 0) return -1;
  int closing = 0;
  if (read_db_rec_len(f, closing) < 0) return -1;
  version = 0;
  const unsigned char* body = buf.data();
  int body_len = len;
  if (len == AUX_LEN_FULL) {
    int v = 0;
    for (int i = AUX_TAG_LEN - 3; i < AUX_TAG_LEN; ++i)
      v = v * 10 + (buf[static_cast<std::size_t>(i)] >= '0' && buf[static_cast<std::size_t>(i)] <= '9'
                        ? buf[static_cast<std::size_t>(i)] - '0'
                        : 0);
    version = v;
    body += AUX_TAG_LEN;
    body_len = AUX_LEN_NOTAG;
  }
  // Unit factors, tool table, tool names and analysis words: read whole
  // before the tables change.
  float unit[2];
  ToolTable tools;
  ToolNames names;
  std::vector<int> analysis(1000);
  if (rd_words(f, unit, 2) < 0) return -1;
  int tlen = 0;
  if (db_read_count(f, tlen) < 0 || db_read_bytes(f, &tools, sizeof tools) < 0 ||
      read_db_rec_len(f, closing) < 0)
    return -1;
  swap_db_words(f, &tools, sizeof tools / 4);
  if (db_read_rec(f, &names, sizeof names, 0) < 0) return -1;
  swap_db_words(f, &names.adapt, (sizeof names - sizeof names.names) / 4);
  if (rd_words(f, analysis.data(), 1000) < 0) return -1;

  take_process_body(f, body, body_len);
  UNITFACT[0] = unit[0];
  UNITFACT[1] = unit[1];
  TOOLREC = tools;
  if (f.version >= 26 && f.version <= 30 && len == AUX_LEN_SHORT)
    for (int r = 1; r < 10; ++r)
      if (TOOLREC.rows[r][0] > 0 || TOOLREC.rows[r][1] > 0) TOOLREC.rows[r][8] = ISTROKE;
  TOOLNAMES = names;
  std::copy(analysis.begin(), analysis.end(), ANALW);
  return 1;
}

// Rebuilds the adaptivity file from the text records after "adpc".
int read_adp_block(DbFile& f) {
  progress(f, 100031);
  const std::string path = scratch("kestrova.adp");
  FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) {
    msg(100062, path.c_str());
    return -1;
  }
  char text[TEXT_REC + 1];
  int rc = 1;
  for (;;) {
    if (read_text_rec(f, text) < 0) {
      rc = -1;
      break;
    }
    if (std::strncmp(text, "end adpc", 8) == 0) break;
    std::fwrite(text, 1, std::strlen(text), out);
  }
  std::fclose(out);
  return rc;
}

// Rebuilds the initial-stress file: per element group two strain records
// and a header padded to 8 words, then the stress and history records.
int read_ssn_block(DbFile& f) {
  progress(f, 100032);
  const std::string path = scratch("kestrova.ssn");
  FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) {
    msg(100062, path.c_str());
    return -1;
  }
  const int limit = STRESSRECS;
  int count = 0;
  bool go = true;
  // One record of the expected size; any other record (the "end strs"
  // text among them) is left where it stands for the pass-over below.
  auto rec8 = [&](int expect_a, int expect_b, int* words) {
    int len = 0, closing = 0;
    std::memset(words, 0, 32);
    const long long at = db_tell(f);
    if (db_read_count(f, len) < 0) return false;
    if ((len != expect_a && len != expect_b) || len > 32) {
      db_seek(f, at);
      return false;
    }
    if (db_read_bytes(f, words, static_cast<std::size_t>(len)) < 0 ||
        read_db_rec_len(f, closing) < 0)
      return false;
    swap_db_words(f, words, static_cast<std::size_t>(len) / 4);
    return true;
  };
  int w[8];
  while (go && count < limit) {
    if (!rec8(24, 24, w)) break;
    std::fwrite(w, 4, 8, out), ++count;
    if (!rec8(24, 24, w)) break;
    std::fwrite(w, 4, 8, out), ++count;
    if (!rec8(20, 12, w)) break;
    std::fwrite(w, 4, 8, out), ++count;
    if (w[0] < 1 || w[1] < 1 || w[2] < 1) break;
    const long long stresses = static_cast<long long>(w[1]) * w[2];
    const int hist = w[3] > 0 ? (w[3] + 7) / 8 : 0;
    for (long long s = 0; s < stresses && go; ++s)
      for (int h = 0; h <= hist && go; ++h) {
        if (!(go = rec8(32, 32, w))) break;
        std::fwrite(w, 4, 8, out), ++count;
      }
  }
  std::fclose(out);
  if (count >= 2) STRESSRECS = count;
  // Pass over what is left of the block up to its closing text record.
  for (;;) {
    const long long at = db_tell(f);
    int len = 0, closing = 0;
    if (db_read_count(f, len) < 0) return -1;
    if (len == TEXT_REC) {
      if (db_seek(f, at) < 0) return -1;
      break;
    }
    if (len < 0 || db_skip(f, len) < 0 || read_db_rec_len(f, closing) < 0) return -1;
  }
  char text[TEXT_REC + 1];
  return read_text_rec(f, text);
}

int read_dynain_block(DbFile& f) {
  int len = 0;
  if (db_read_count(f, len) < 0 || len != 16) return -1;
  int words[4];
  int closing = 0;
  if (db_read_bytes(f, words, 16) < 0 || read_db_rec_len(f, closing) < 0) return -1;
  swap_db_words(f, words, 4);
  std::memcpy(DYNW, words, sizeof DYNW);
  char text[TEXT_REC + 1];
  for (;;) {
    if (read_text_rec(f, text) < 0) return -1;
    if (std::strncmp(text, "adpc", 4) == 0) {
      if (read_adp_block(f) < 0) return -1;
    } else if (std::strncmp(text, "ssin", 4) == 0) {
      if (read_ssn_block(f) < 0) return -1;
    } else {
      if (std::strncmp(text, "end dynain", 10) == 0) update_tools_menu();
      break;
    }
  }
  if (ANALW[8] <= 0 && NPART > 0) {
    for (int i = 1; i <= NPART && i <= PART_SLOTS; ++i)
      if (PARTROLE[i] == 1) {
        ANALW[8] = PARTID[i];
        break;
      }
  }
  return 1;
}

int read_line_setup(DbFile& f) {
  float a[18], b[12];
  int c[3];
  if (rd_words(f, a, 18) < 0 || rd_words(f, b, 12) < 0 || rd_words(f, c, 3) < 0) return -1;
  std::memcpy(SECLW18, a, sizeof a);
  std::memcpy(SECLW12, b, sizeof b);
  std::memcpy(SECLFLAG, c, sizeof c);
  return 1;
}

}  // namespace

void update_tools_menu() {
  const int on = STRESSRECS > 0 ? 1 : 0;
  set_menu_item_active("Tools#Result Mapping", on);
  set_menu_item_active("Tools#Dynain Contour", on);
}

int write_aux_section(DbFile& f) {
  std::vector<unsigned char> rec(AUX_TAG, AUX_TAG + AUX_TAG_LEN);
  std::vector<unsigned char> body = process_body();
  rec.insert(rec.end(), body.begin(), body.end());
  if (db_write_rec(f, rec.data(), rec.size()) < 0) return -1;
  write_tables(f);
  if (STRESSRECS > 0) {
    wr_words(f, DYNW, 4);
    const std::string adp = scratch("kestrova.adp"), ssn = scratch("kestrova.ssn");
    if (FILE* in = std::fopen(adp.c_str(), "rb")) {
      write_adp_block(f, in);
      std::fclose(in);
    }
    if (FILE* in = std::fopen(ssn.c_str(), "rb")) {
      write_ssn_block(f, in);
      std::fclose(in);
    }
    write_text_rec(f, "end dynain");
  }
  return write_tail(f, true) < 0 ? -1 : 1;
}

int read_aux_section(DbFile& f) {
  int version = 0;
  if (read_head(f, true, version) < 0) return -1;
  if (STRESSRECS > 0 && read_dynain_block(f) < 0) return -1;
  if (read_line_setup(f) < 0) return -1;
  if (version == 2) {
    int extra[1000];
    if (rd_words(f, extra, 1000) < 0) return -1;
    std::memcpy(AUXEXTRA, extra, sizeof extra);
  } else if (version > 2) {
    int len = 0, closing = 0;
    if (db_read_count(f, len) < 0 || len < 0 || db_skip(f, len) < 0 ||
        read_db_rec_len(f, closing) < 0)
      return -1;
  }
  return 1;
}

int write_aux_settings(DbFile& f) {
  std::vector<unsigned char> body = process_body();
  if (db_write_rec(f, body.data(), body.size()) < 0) return -1;
  write_tables(f);
  if (STRESSRECS > 0) {
    wr_words(f, DYNW, 4);
    write_text_rec(f, "end dynain");
  }
  return write_tail(f, false) < 0 ? -1 : 1;
}

int read_aux_settings(DbFile& f) {
  int version = 0;
  if (read_head(f, false, version) < 0) return -1;
  if (STRESSRECS > 0) {
    int words[4];
    int len = 0, closing = 0;
    if (db_read_count(f, len) < 0 || len != 16 || db_read_bytes(f, words, 16) < 0 ||
        read_db_rec_len(f, closing) < 0)
      return -1;
    swap_db_words(f, words, 4);
    std::memcpy(DYNW, words, sizeof DYNW);
    char text[TEXT_REC + 1];
    if (read_text_rec(f, text) < 0) return -1;
  }
  if (read_line_setup(f) < 0) return -1;
  int extra[1000];
  if (rd_words(f, extra, 1000) < 0) return -1;
  std::memcpy(AUXEXTRA, extra, sizeof extra);
  return 1;
}
