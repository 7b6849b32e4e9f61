// Large arrays in kernel files: items 1..n split over records of at most b
// items (floor(n / b) full records, then one record with the rest when there
// is any; n = 0 gives no record). Item sizes: 4 bytes for int32 and real32,
// 7 bytes for an element code, w values for an array of w values per entry.
#pragma once

#include <cstddef>

// Item kinds of WRITEBLK and READBLK.
enum BlockKind { BLK_FLOAT = 0, BLK_INT = 1, BLK_CODE = 2 };

// Status of the readers: 0 read, -2 the file ended (the records before the
// end are stored), -1 a read error or a record whose length differs from
// what the blocking asks for.
constexpr int BLK_READ_OK = 0;
constexpr int BLK_READ_ERROR = -1;
constexpr int BLK_READ_EOF = -2;

// Reads the next record of the unit, which must hold exactly `bytes` bytes:
// 0, -2 at the end of the file (also inside a record cut short), -1 for a
// read error or a record of another length.
int read_exact_record(int unit, void* data, std::size_t bytes);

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
// kind (the kinds of WRITEBLK); status as above. The target arrays are not
// cleared; n below 0 or b (or w) below 1 is a read error.
void READBLK(float* floats, int* ints, unsigned char* codes, const int& code_length,
             const int& unit, const int& n, const int& b, const int& kind, int& status);
void READBLK2(float* floats, int* ints, const int& unit, const int& n, const int& w,
              const int& b, const int& kind, int& status);

// The same readers with the kernel's list and array signatures: RDLISTREC
// type 0 reads int32s, 1 reals, any other value 7-byte codes; RDARRAYREC
// type 1 reads reals, any other value int32s. Items land at positions 1..n
// of the lists (the pointers address item 1).
void RDLISTREC(int* ints, float* reals, unsigned char* codes, const int& unit, const int& n,
               const int& k, const int& type, int& status);
void RDARRAYREC(float* reals, int* ints, const int& unit, const int& n, const int& w,
                const int& k, const int& type, int& status);
