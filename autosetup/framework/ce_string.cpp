// The reference-counted text of the auto-setup module.
#include "autosetup/framework/ce_string.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

struct Header {
  int count;
  int length;
  int capacity;
};

struct EmptyText {
  Header header{-1, 0, 0};
  char zero = 0;
};
EmptyText g_empty;

Header* header_of(const char* chars) {
  return reinterpret_cast<Header*>(const_cast<char*>(chars)) - 1;
}

char* empty_chars() { return &g_empty.zero; }

// A new buffer of capacity characters holding count 1 and length 0.
char* new_buffer(int capacity) {
  if (capacity <= 0) return empty_chars();
  auto* h = static_cast<Header*>(std::malloc(sizeof(Header) + static_cast<size_t>(capacity) + 1));
  if (!h) throw std::bad_alloc();
  h->count = 1;
  h->length = 0;
  h->capacity = capacity;
  char* chars = reinterpret_cast<char*>(h + 1);
  chars[0] = 0;
  return chars;
}

}  // namespace

static_assert(sizeof(Header) == 12);

CeString::CeString() : chars_(empty_chars()) {}

CeString::CeString(const char* text) : CeString(text, text ? static_cast<int>(std::strlen(text)) : 0) {}

CeString::CeString(const char* text, int length) : chars_(empty_chars()) {
  if (!text || length <= 0) return;
  chars_ = new_buffer(length);
  std::memcpy(chars_, text, static_cast<size_t>(length));
  chars_[length] = 0;
  header_of(chars_)->length = length;
}

CeString::CeString(const CeString& other) : chars_(other.chars_) {
  Header* h = header_of(chars_);
  if (h->count < 0)
    chars_ = empty_chars();
  else
    ++h->count;
}

CeString& CeString::operator=(const CeString& other) {
  if (chars_ == other.chars_) return *this;
  release();
  chars_ = other.chars_;
  Header* h = header_of(chars_);
  if (h->count < 0)
    chars_ = empty_chars();
  else
    ++h->count;
  return *this;
}

CeString& CeString::operator=(const char* text) {
  const int n = text ? static_cast<int>(std::strlen(text)) : 0;
  if (n == 0) {
    // An unshared buffer is kept, empty.
    if (header_of(chars_)->count == 1) {
      chars_[0] = 0;
      header_of(chars_)->length = 0;
    } else {
      release();
    }
    return *this;
  }
  CeString copy(text, n);  // the text may lie in this string's own buffer
  *this = copy;
  return *this;
}

CeString::~CeString() { release(); }

void CeString::release() {
  Header* h = header_of(chars_);
  if (h->count > 0 && --h->count == 0) std::free(h);
  chars_ = empty_chars();
}

int CeString::length() const { return header_of(chars_)->length; }
int CeString::ref_count() const { return header_of(chars_)->count; }

void CeString::make_private() {
  Header* h = header_of(chars_);
  if (h->count <= 1) return;
  --h->count;
  char* copy = new_buffer(h->length);
  if (h->length > 0) {
    std::memcpy(copy, chars_, static_cast<size_t>(h->length) + 1);
    header_of(copy)->length = h->length;
  }
  chars_ = copy;
}

char* CeString::set_str_length(int length) {
  if (length < 0) length = 0;
  make_private();
  Header* h = header_of(chars_);
  if (h->count < 0 || h->capacity < length) {
    if (length == 0) return chars_;
    char* bigger = new_buffer(length);
    std::memcpy(bigger, chars_, static_cast<size_t>(h->length));
    std::memset(bigger + h->length, 0, static_cast<size_t>(length - h->length) + 1);
    release();
    chars_ = bigger;
    h = header_of(chars_);
  } else if (length > h->length) {
    std::memset(chars_ + h->length, 0, static_cast<size_t>(length - h->length));
  }
  if (h->count > 0) {
    h->length = length;
    chars_[length] = 0;
  }
  return chars_;
}

CeString& CeString::operator+=(const char* text) {
  const int n = text ? static_cast<int>(std::strlen(text)) : 0;
  if (n == 0) return *this;
  CeString tail(text, n);  // the text may lie in this string's own buffer
  const int old = length();
  char* chars = set_str_length(old + n);
  std::memcpy(chars + old, tail.c_str(), static_cast<size_t>(n));
  return *this;
}

bool CeString::operator==(const char* text) const { return std::strcmp(chars_, text ? text : "") == 0; }

CeString format_str(int max, const char* format, ...) {
  CeString out;
  if (max <= 0 || !format) return out;
  char* chars = out.set_str_length(max);
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(chars, static_cast<size_t>(max) + 1, format, args);
  va_end(args);
  out.set_str_length(n < 0 ? 0 : (n > max ? max : n));
  return out;
}
