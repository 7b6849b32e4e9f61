#include "app/text_readers.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// The field readers work on a private copy of the line of at most this
// many characters.
constexpr int FIELD_COPY_MAX = 1023;

void copy_line(const char* line, char* copy) {
  int i = 0;
  if (line)
    for (; i < FIELD_COPY_MAX && line[i]; ++i) copy[i] = line[i];
  copy[i] = '\0';
}

// Start of field n (quote-aware), or null when the line has fewer fields.
// A comma ends a field only when the number of double quotes between the
// start of the field and the comma is even.
const char* find_field(const char* s, int n) {
  if (n < 1) return nullptr;
  for (int field = 1; field < n; ++field) {
    int quotes = 0;
    for (;; ++s) {
      if (*s == '\0') return nullptr;
      if (*s == '"') ++quotes;
      else if (*s == ',' && quotes % 2 == 0) break;
    }
    ++s;
  }
  return s;
}

// Start of field n when every comma separates, or null.
const char* find_field_unquoted(const char* s, int n) {
  if (n < 1) return nullptr;
  for (int field = 1; field < n; ++field) {
    s = std::strchr(s, ',');
    if (!s) return nullptr;
    ++s;
  }
  return s;
}

// A decimal integer read the way "%d" does: leading blanks skipped, an
// optional sign, the digits up to the first other character; 0 without
// digits. Values beyond the int range are clamped.
int read_int(const char* s) {
  while (*s == ' ' || *s == '\t' || *s == '\n' || *s == '\r' || *s == '\v' || *s == '\f') ++s;
  char* end = nullptr;
  errno = 0;
  long v = std::strtol(s, &end, 10);
  if (end == s) return 0;
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

void copy_bounded(char* out, int size, const char* from, int count) {
  if (count > size - 1) count = size - 1;
  if (count < 0) count = 0;
  std::memcpy(out, from, static_cast<size_t>(count));
  out[count] = '\0';
}

}  // namespace

int read_text_line(FILE* file, char* buffer, int size) {
  if (!buffer || size < 1) return -1;
  buffer[0] = '\0';
  if (!file) return 0;
  int limit = size - 1 < TEXT_LINE_MAX ? size - 1 : TEXT_LINE_MAX;
  int count = 0;
  while (count < limit) {
    int c = std::fgetc(file);
    if (c == EOF) {
      buffer[count] = '\0';
      return count > 0 ? 0 : -1;
    }
    if (c == '\n') {
      buffer[count] = '\0';
      return 0;
    }
    buffer[count++] = static_cast<char>(c);
  }
  buffer[count] = '\0';
  // The buffer is full: a newline right after it is consumed, any other
  // character is dropped; either way the line counts as cut.
  int c = std::fgetc(file);
  if (c == EOF) return count > 0 ? 0 : -1;
  return -1;
}

int get_csv_int(const char* line, int n) {
  char copy[FIELD_COPY_MAX + 1];
  copy_line(line, copy);
  const char* field = find_field(copy, n);
  return field ? read_int(field) : 0;
}

int get_csv_str(const char* line, int n, char* out, int size) {
  if (!out || size < 1) return -1;
  out[0] = '\0';
  char copy[FIELD_COPY_MAX + 1];
  copy_line(line, copy);
  const char* field = find_field(copy, n);
  if (!field) return -1;

  // End of the field: the first comma after which its quote count is even.
  int quotes = 0;
  const char* end = field;
  bool ended_by_comma = false;
  for (; *end; ++end) {
    if (*end == '"') ++quotes;
    else if (*end == ',' && quotes % 2 == 0) {
      ended_by_comma = true;
      break;
    }
  }
  const char* from = field;
  const char* to = end;
  if (ended_by_comma && quotes > 0) {
    const char* q1 = std::strchr(field, '"');
    const char* q2 = std::strchr(q1 + 1, '"');  // there are at least two
    from = q1 + 1;
    to = q2;
  }
  const char* nl = static_cast<const char*>(std::memchr(from, '\n', static_cast<size_t>(to - from)));
  if (nl) to = nl;
  copy_bounded(out, size, from, static_cast<int>(to - from));
  return 1;
}

int get_csv_int_unquoted(const char* line, int n) {
  char copy[FIELD_COPY_MAX + 1];
  copy_line(line, copy);
  const char* field = find_field_unquoted(copy, n);
  return field ? read_int(field) : 0;
}
