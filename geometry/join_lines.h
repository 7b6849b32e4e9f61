// Joining several lines end to end into one new line (the join option of
// the boundary line choices), and the even respacing of an overlong line.
#pragma once

// The junctions of the last join per boundary slot (1..4), for the line
// meshes: the number of junctions, the running point totals of the joined
// lines and the first and last point of the joined line.
struct JoinRecord {
  int junctions = 0;
  int totals[64] = {};
  int first = 0, last = 0;
};
extern JoinRecord JOINREC[5];

// Lets the user choose lines (message 100695, SELLINES), chains them in the
// order chosen and appends the chain as line NLINE + 1 with ID MAXLID + 1
// and the first line's part. slot (1..4) is left unchanged on success and
// set to -1 when nothing was joined (NLPT and NLINE as on entry). The
// first two arguments are not read.
void JOINLINES(int& unused1, int& unused2, int& slot);

// Respaces the points i1..i2 of LINEXYZ to n points equally spaced by arc
// length, first and last unchanged; i2 becomes i1 + n - 1.
void RESAMPLELINE(const int& i1, int& i2, const int& n);
