// Small routines the kernel uses everywhere: 3-vector arithmetic, list and
// mark routines, a heap sort, case conversion, integer-to-text, the
// kernel's prompt table with the message numbers that show each prompt in
// the user's language, the model-capacity check, element normals, the
// drawing palette, arrow heads and number labels on the view, and a few
// forwarders. Blocked array output (WRITEBLK, WRITEBLK2) is in
// model/record_blocks.h.
//
// Kernel conventions: every argument by reference, results through
// arguments. An array argument addresses item 1 of the array (item k is
// ptr[k - 1]) unless the routine takes a whole store array (NODXYZ,
// ELEMREC, a point array such as LINEXYZ), which is indexed by store index.
#pragma once

#include "model/record_blocks.h"
#include "model/store.h"

// Vectors: three consecutive floats.
float DOTPROD(const float* a, const float* b);
void CROSSPROD(const float* a, const float* b, float* out);
// Normalises v. Squared length s above 1e-12: v / sqrt(s), length sqrt(s).
// Otherwise, when the largest absolute component m exceeds 1e-20, v / m
// (largest component +-1) with length m. Else v is unchanged, length s
// and status -1. status 1 on success.
void UNITVEC(float* v, int& status, float& length);
// The same with the thresholds 1e-8 and 1e-16 and no status.
void UNITVECB(float* v);
void DIST3D(const float* a, const float* b, float& distance);

// flag -1 when value is one of list(1..n), 1 when not or when n <= 0.
void INLIST(const int& value, const int* list, const int& n, int& flag);
// marks(i) <= 0: marks(i) = 1 and flag 1; otherwise flag -1. An index
// below 1 gives flag -1 and marks nothing.
void MARKONCE(const int& i, int* marks, int& flag);
void IZERO(int* array, const int& n);
// Sorts keys(1..n) ascending, moving a(1..n) and b(1..n) along (either may
// be null); n < 2 does nothing; equal keys keep no particular order.
void HEAPSORT3(const int& n, float* keys, int* a, int* b);

// Characters i..j (1-based) of text: a byte above 127 first loses 128,
// then 'a'..'z' become 'A'..'Z' (LOWCASE: 'A'..'Z' become 'a'..'z').
// With a length of 0 or more, characters beyond it are left alone.
void UPCASE(const int& i, const int& j, char* text, int length = -1);
void LOWCASE(const int& i, const int& j, char* text, int length = -1);
// n right-justified in 8 characters (8 asterisks when it does not fit);
// text receives the last d of them. For d above 8 the 8 characters are
// right-justified in d with blanks before them; d <= 0 writes nothing. No
// terminator is written.
void INTTOSTR(const int& n, const int& d, char* text);

// Marks the cached colours of the graphics layer unknown (previous-colour
// entries 1541, 1542, 1543 and 1548 of GATTR = -1), so that the next colour
// setting is issued again.
void RESETGATTR();

// The kernel's prompts: PROMPTTXT(k) (24 characters, blank padded, no
// terminator) and MSGNOTAB(k), the catalogue message that shows prompt k
// (0 for none), k = 1..245.
constexpr int PROMPT_COUNT = 245;
constexpr int PROMPT_LEN = 24;
extern const char PROMPTTXT[PROMPT_COUNT + 1][PROMPT_LEN + 1];
extern const int MSGNOTAB[PROMPT_COUNT + 1];
// number = MSGNOTAB(k); 0 for k outside 1..245.
void GETMSGNO(const int& k, int& number);
// text (24 characters) = PROMPTTXT(k); 24 blanks for k outside 1..245.
void GETPROMPT(const int& k, char* text);

// status 0 when `nodes` and `elems` fit the capacities NODECAP and ELEMCAP;
// otherwise the bell, message 100333 (nodes) or 101924 (elements) and -1.
void CHKMDLROOM(const int& nodes, const int& elems, int& status);

// Unit normal of each element index, written by ELEMNORMAL.
extern float ELNORM[ELEM_SLOTS + 1][3];
// ELNORM(e) = unit normal of (P2 - P1) x (P3 - P1) over the element's first
// three nodes; (0, 0, 1) when that fails or the product's length is 3e-4 or
// less, or a node index lies outside the node table. `xyz` and `rec` are
// the whole store arrays (NODXYZ, ELEMREC); the node count is not used.
void ELEMNORMAL(const float (*xyz)[3], const int (*rec)[ELEMREC_WORDS], const int& e,
                const int& nn);

// Drawing palette: PALRGB(1..256) red, green, blue as 0..1; PALRGBI the 16
// base colours as 0..255, held twice ([copy][1..16]); PALIDX(i) = i + 1 for
// i = 0..256.
extern float PALRGB[257][3];
extern int PALRGBI[2][17][3];
extern int PALIDX[257];
void INITPALETTE();

// The polyline of one segment S-E with an arrow head at E: S, E, B + n A/3,
// B - n A/3, E, where d is the direction S->E, B = S + d (|SE| - A) the
// head base and n = d x zs normalised (zs the viewing axis). A is the head
// length in view-plane units.
void segment_arrow_points(const float* s, const float* e, float head, const float* zs,
                          float out[5][3]);
// Head length of 11.2 pixels in view-plane units, from the view window and
// the view's pixel width; 0 when the pixel width is unknown.
float arrow_head_length();
// Draws every segment of points p..range(1) (store-indexed point array)
// with an arrow head at its end; while the clipping box is on, a point
// outside it is skipped and the next point inside starts a new segment.
void DRAWSEGARROWS(const float (*points)[3], const int& p, const int* range);
// Draws n as a 9-character label at the pen when (x, y) lies in VIEWWIN.
void DRAWNUMAT(const float& x, const float& y, const int& n);
// Whether DRAWNUMAT would draw at (x, y), and its label text (10 bytes).
bool label_in_view(float x, float y);
void format_num_label(int n, char* text);

// Writes the text as one line to the standard output (trailing blanks
// dropped). A length below 0 takes the text up to its terminator.
void PRINTLINE(const char* text, int length = -1);
// Saves the model into its current database file (busy lamp and hourglass
// while it works). The arguments are not used.
void SAVEDBF(const void* = nullptr, const void* = nullptr, const void* = nullptr,
             const void* = nullptr);
// Does nothing (called by the results readers).
void KSTUB4(const void* = nullptr, const void* = nullptr, const void* = nullptr,
            const void* = nullptr);
