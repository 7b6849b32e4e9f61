#include "model/db_convert.h"

#include <unistd.h>

#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/messages.h"
#include "base/session.h"
#include "model/db_format.h"

namespace {

constexpr int SEGMENT = 128;
constexpr int FULL_SEGMENT = 129;  // lead byte of a full segment that goes on
constexpr int END_MARK = 130;      // ends a record of whole segments, or the file
constexpr int MSG_CONVERTING = 100101;

bool write_count(FILE* out, int32_t count) { return std::fwrite(&count, 4, 1, out) == 1; }

// Reads n bytes onto the end of rec; false when the file ends first.
bool take(FILE* in, std::vector<unsigned char>& rec, int n) {
  const size_t had = rec.size();
  rec.resize(had + size_t(n));
  const size_t got = std::fread(rec.data() + had, 1, size_t(n), in);
  rec.resize(had + got);
  return got == size_t(n);
}

// Copies the records from the first lead byte to the end mark.
bool copy_records(FILE* in, FILE* out) {
  std::vector<unsigned char> rec;
  int lead = std::fgetc(in);
  while (lead != EOF && lead != END_MARK) {
    rec.clear();
    int32_t declared = 0;
    bool whole = true;
    if (lead <= SEGMENT) {
      declared = lead;
      whole = take(in, rec, lead) && std::fgetc(in) != EOF;
    } else {
      // Full segments while the lead says so; a last short one or the end
      // mark closes the record.
      int n = lead;
      while (whole && n == FULL_SEGMENT) {
        declared += SEGMENT;
        whole = take(in, rec, SEGMENT) && std::fgetc(in) != EOF;
        n = whole ? std::fgetc(in) : EOF;
      }
      if (whole && n != EOF && n <= SEGMENT) {
        declared += n;
        whole = take(in, rec, n) && std::fgetc(in) != EOF;
      } else if (n != END_MARK) {
        whole = false;  // the file ends inside the record, or a bad lead
      }
    }
    if (!write_count(out, declared)) return false;
    if (!rec.empty() && std::fwrite(rec.data(), 1, rec.size(), out) != rec.size()) return false;
    // A record cut short keeps no closing count: the reader reports the
    // missing data.
    if (!whole) return true;
    if (!write_count(out, declared)) return false;
    lead = std::fgetc(in);
  }
  return true;
}

}  // namespace

int convert_old_db_file(const char* path, char* converted) {
  DBLEGACY = 0;
  if (converted) converted[0] = 0;
  if (!path || !*path || !converted) return -1;
  FILE* in = std::fopen(path, "rb");
  if (!in) return -1;
  const int first = std::fgetc(in);
  const int second = first == EOF ? EOF : std::fgetc(in);
  if (first == EOF || first == 0x00 || first == 0x0A || second != 0x0A) {
    std::fclose(in);
    return -1;
  }
  // A file of our own in the scratch folder: a file beside the database is
  // never touched.
  char folder[1024];
  get_scratch_dir(folder);
  std::string base = path;
  if (const size_t slash = base.find_last_of('/'); slash != std::string::npos) base.erase(0, slash + 1);
  if (const size_t dot = base.find_last_of('.'); dot != std::string::npos) base.erase(dot);
  std::string name = std::string(folder) + base + "_XXXXXX.kv";
  if (name.size() >= 1024) name = std::string(folder) + "converted_XXXXXX.kv";
  std::vector<char> templ(name.begin(), name.end());
  templ.push_back(0);
  const int fd = mkstemps(templ.data(), 3);
  if (fd < 0) {
    std::fclose(in);
    return -1;
  }
  FILE* out = fdopen(fd, "wb");
  if (!out) {
    close(fd);
    std::remove(templ.data());
    std::fclose(in);
    return -1;
  }
  print_msg(MSG_CONVERTING, "");
  // The lead byte of the first record is byte 1.
  std::ungetc(second, in);
  const bool ok = copy_records(in, out);
  std::fclose(in);
  if (std::fclose(out) != 0 || !ok) {
    std::remove(templ.data());
    return -1;
  }
  std::snprintf(converted, 1024, "%s", templ.data());
  DBLEGACY = 1;
  return 1;
}
