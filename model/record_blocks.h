// Large arrays in kernel files: items 1..n split over records of at most b
// items (b full records, then one record with the rest).
#pragma once

// Item kinds of WRITEBLK and READBLK.
enum BlockKind { BLK_FLOAT = 0, BLK_INT = 1, BLK_CODE = 2 };

// Pointers address item 1 of their array; only the array that `mode`
// selects is used (0 floats, 1 int32s, any other 7-byte element codes).
// status 0, or -1 when a record cannot be written.
void WRITEBLK(const float* floats, const int* ints, const unsigned char* codes, const int& unit,
              const int& n, const int& b, const int& mode, int& status);
// Items of w consecutive values; mode 1 writes the floats, any other mode
// the int32s.
void WRITEBLK2(const float* floats, const int* ints, const int& unit, const int& n, const int& w,
               const int& b, const int& mode, int& status);

// Read what WRITEBLK and WRITEBLK2 wrote with the same n, b (and w) and
// kind; status 0, or below 0 on a read error or a record of the wrong size.
void READBLK(float* floats, int* ints, unsigned char* codes, const int& code_length,
             const int& unit, const int& n, const int& b, const int& kind, int& status);
void READBLK2(float* floats, int* ints, const int& unit, const int& n, const int& w,
              const int& b, const int& kind, int& status);
