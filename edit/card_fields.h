// Free-format cards split into fields.
#pragma once

constexpr int CARDFIELD_MAX = 40;
constexpr int CARDFIELD_LEN = 20;

// Splits columns first..last (1-based) of a card into at most CARDFIELD_MAX
// fields, each blank padded to CARDFIELD_LEN characters (longer ones cut);
// separators are commas, blanks and tabs (a comma after a comma leaves an
// empty field). count: the number of fields.
void SPLITFIELDS(const char* card, const int& first, const int& last, char (*fields)[CARDFIELD_LEN], int& count);
