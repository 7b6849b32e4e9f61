// CeString: the text type of the auto-setup module. Copies share one
// reference-counted buffer (a header of count, length and capacity in front
// of the characters); the first change through a sharer gives it a private
// copy. Every empty string without a buffer points at one static empty
// text.
#pragma once

class CeString {
 public:
  CeString();
  CeString(const char* text);  // NOLINT: texts convert as they do everywhere
  CeString(const char* text, int length);
  CeString(const CeString& other);
  CeString& operator=(const CeString& other);
  CeString& operator=(const char* text);
  ~CeString();

  const char* c_str() const { return chars_; }
  int length() const;
  bool empty() const { return length() == 0; }
  // The buffer's reference count (-1 for the static empty text).
  int ref_count() const;

  // Gives the string a private buffer of at least length characters, sets
  // its length (the characters beyond the old length are zero) and returns
  // the characters for writing.
  char* set_str_length(int length);
  CeString& operator+=(const char* text);
  bool operator==(const char* text) const;

 private:
  char* chars_;
  void release();
  void make_private();
};

// printf-style formatting into a string of at most max characters.
CeString format_str(int max, const char* format, ...) __attribute__((format(printf, 2, 3)));
