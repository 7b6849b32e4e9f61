// The value-input dialog: a few labelled fields of integer, real or text
// values, left with OK, a second button (Back) or Cancel.
#pragma once

// title: shown up to its first line break. labels: count slots of 24
// characters ("/" before the first blank shows as a blank). ints, floats,
// texts (slots of 24 characters): the values by type (0 integer, 1 real,
// 2 text), read as start values and written back on OK; a real shows with
// six decimals unless they would change it (then in full). result: 1 OK,
// 2 the second button, 3 Cancel; not written when the dialog cannot be shown
// (more than 10 fields, or no description).
void XbInuput(const char* title, const char* labels, const int& count, int* ints, float* floats,
              char* texts, const int* types, int& result);

// Fields the dialog description holds.
constexpr int VALUE_INPUT_FIELDS = 10;
