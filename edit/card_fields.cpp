#include "edit/card_fields.h"

#include <cstring>

void SPLITFIELDS(const char* card, const int& first, const int& last, char (*fields)[CARDFIELD_LEN], int& count) {
  count = 0;
  const int end = static_cast<int>(std::strlen(card)) < last ? static_cast<int>(std::strlen(card)) : last;
  int i = first < 1 ? 0 : first - 1;
  bool after_comma = false;
  while (i < end && count < CARDFIELD_MAX) {
    const char c = card[i];
    if (c == ' ' || c == '\t') {
      ++i;
      continue;
    }
    if (c == ',') {
      if (after_comma) std::memset(fields[count++], ' ', CARDFIELD_LEN);
      after_comma = true;
      ++i;
      continue;
    }
    char* f = fields[count++];
    std::memset(f, ' ', CARDFIELD_LEN);
    int n = 0;
    while (i < end && card[i] != ' ' && card[i] != '\t' && card[i] != ',') {
      if (n < CARDFIELD_LEN) f[n++] = card[i];
      ++i;
    }
    after_comma = false;
    // The separator that ends this field is not an empty field of its own.
    while (i < end && (card[i] == ' ' || card[i] == '\t')) ++i;
    if (i < end && card[i] == ',') ++i;
  }
}
