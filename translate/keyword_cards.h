// Keyword material and curve cards: the card of one material record (with
// the curves it names) and a "*DEFINE_CURVE" card of the curve table, on
// an open text file.
#pragma once

#include <cstdio>

// i counts records from 0; words are the record's 100 words. 1 written, 0
// when i lies outside 0..999 or the type has no card.
int write_mat_card(int i, const float* words, std::FILE* f);
// 1 written; 0 for a null file or an ID no curve has (message 100099).
// scaled: the ordinates divided by UNITSTRESS.
int write_define_curve(int id, int scaled, std::FILE* f);
