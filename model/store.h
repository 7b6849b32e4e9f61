// The model store: the fixed-capacity arrays that hold the whole model
// (nodes, elements, lines, parts, surfaces), their counters and capacities,
// the element code and the packed-integer conventions, and the workspace
// initialiser that runs at the first draw of the graphics view.
//
// Every array is 1-based: slot 0 exists and is never used, so the entity
// with store index i sits in slot i and index 0 means "none". Multi-word
// rows keep their words 0-based in C++: word w of element record i (words
// numbered from 1 as in the element layout) is ELEMREC[i][w - 1].
#pragma once

#include <cstdint>

// ---------------------------------------------------------------------------
// Slot counts of the static arrays (the capacity words below hold the usable
// capacities; these are the sizes the arrays are built with).
constexpr int NODE_SLOTS = 1000000;
constexpr int ELEM_SLOTS = 1000000;
constexpr int LINE_SLOTS = 150000;
constexpr int LPT_SLOTS = 900000;
constexpr int PART_SLOTS = 1000;
constexpr int PROP_SLOTS = 1000;
constexpr int SURF_SLOTS = 32000;
constexpr int SIPOOL_SLOTS = 160000;
constexpr int SRPOOL_SLOTS = 1280000;
constexpr int SCPXYZ_SLOTS = 3200000;
constexpr int SLOOP_SLOTS = 96000;
constexpr int SLPXYZ_SLOTS = 2400000;
constexpr int IWORK_SLOTS = 1000000;
constexpr int WORK4M_WORDS = 4000000;
constexpr int WORK6M_WORDS = 6000000;

constexpr int ELEMREC_WORDS = 10;  // int32 words per element slot
constexpr int ELCODE_BYTES = 7;    // bytes per element code
constexpr int SURFREC_WORDS = 10;  // int32 words per surface record
constexpr int PARTNAME_LEN = 8;    // blank padded, no terminator

// Element type codes (byte 0 of the element code).
enum ElemType : int {
  ELT_BEAM = 1,
  ELT_NODALRB = 2,
  ELT_PLOTEL = 3,
  ELT_SHELL = 4,
  ELT_SOLID = 5,
  ELT_SPRING = 6,
  ELT_SPRING2 = 7,
  ELT_SPOTWELD = 8,
  ELT_MASS = 9,
  ELT_CSYS = 10,
  ELT_BAR = 11,
  ELT_ROD = 12,
  ELT_TUBE = 13,
  ELT_SHELL2 = 14,
  ELT_QSHELL = 15,
  ELT_RBE3 = 16,
  ELT_RUNNER1 = 21,
  ELT_RUNNER2 = 22,
  ELT_RUNNER3 = 23,
  ELT_CONNECTOR = 24,
  ELT_TSHELL = 31,
  ELT_DRAWBEAD = 33,
};
// Types above this are skipped by the node, geometry and selection accessors.
constexpr int ELT_LASTGEOM = 32;

// ---------------------------------------------------------------------------
// Counters and capacities (int32 each).
extern int NNODE, MAXNID, NELEM, MAXEID;
extern int NODECAP, ELEMCAP;
extern int NLPT, LPTCAP, NLINE, LINECAP, MAXLID;
extern int NPART, CURPART, MAXPID, PARTCAP, PSERCNT;
extern int NPROP, PROPCAP, MAXPRID;
extern int NSURF, SURFCAP, MAXSID;
extern int DECKELCAP;  // element capacity the deck readers plan with
extern int FILEFACT;

// Display switches: 1 when the kind is displayed.
extern int SHOWNOD, SHOWEL, SHOWLN, SHOWSF;

// Nodes.
extern float NODXYZ[NODE_SLOTS + 1][3];
extern int NODEID[NODE_SLOTS + 1];  // ID * 100 + status

// Elements.
extern int ELEMREC[ELEM_SLOTS + 1][ELEMREC_WORDS];
extern unsigned char ELCODE[ELEM_SLOTS + 1][ELCODE_BYTES];

// Lines.
extern int LINEPK[LINE_SLOTS + 1];  // last point * 1000 + part (0 deleted)
extern float LINEXYZ[LPT_SLOTS + 1][3];
extern int LINEID[LINE_SLOTS + 1];

// Per-part rows.
extern char PARTNAME[PART_SLOTS + 1][PARTNAME_LEN];
extern int PARTON[PART_SLOTS + 1];
extern int PARTID[PART_SLOTS + 1];
extern int PARTR3[PART_SLOTS + 1];
extern int PARTSER[PART_SLOTS + 1];
extern int PARTROLE[PART_SLOTS + 1];
extern int PARTMAT[PART_SLOTS + 1];
extern int PARTPROP[PART_SLOTS + 1];
extern float PARTTRANSP[PART_SLOTS + 1];  // 0 opaque; transparent above 0.001
extern float PARTTHICK[PART_SLOTS + 1];
extern int PARTDFEMARK[PART_SLOTS + 1];
extern float DEFTRANSP;

// Surfaces: the record table and the five pools. A pool holds its used
// count, its capacity and 1-based data.
template <typename T, int N>
struct StorePool {
  int n;    // used count
  int cap;  // capacity
  T v[N + 1];
};
using Float3 = float[3];
extern int SURFREC[SURF_SLOTS + 1][SURFREC_WORDS];
extern StorePool<int, SIPOOL_SLOTS> SIPOOL;
extern StorePool<float, SRPOOL_SLOTS> SRPOOL;
extern StorePool<Float3, SCPXYZ_SLOTS> SCPXYZ;
extern StorePool<int, SLOOP_SLOTS> SLOOP;
extern StorePool<Float3, SLPXYZ_SLOTS> SLPXYZ;

// Surface drawing: per-surface iso-line override (-1 none) and the counts.
extern int SURFISO[SURF_SLOTS + 1];
extern int ISOU, ISOV;

// Work arrays shared by the kernel routines (valid within one operation).
extern int IWORK[IWORK_SLOTS + 1];
extern int ELSEL[ELEM_SLOTS + 1];
extern int* WORK4M;  // 4,000,000 int32 words, null until allocated
extern int* WORK6M;  // 6,000,000 int32 words, null until allocated

// View and session words set by the workspace initialiser.
extern float VIEWPXW, VIEWPXH;  // view size in pixels
extern float VIEWZNF[2];        // depth range: near, far
extern float PIVAL;
extern int PLNORM;  // plate-normal display, -1 off
extern int SESPLAY, SESSTEP;
extern int POSTSW1, POSTSW2;
extern int SHADEMODE;

// ---------------------------------------------------------------------------
// Packed integers. Both unpack with truncating signed division (the
// remainder takes the sign of the packed value).
int IPACK1000(int& v, const int& b);
int IMOD1000(const int& v);
int IDIV1000(const int& v);
int IPACK100(int& v, const int& b);
int IMOD100(const int& v);
int IDIV100(const int& v);

// Element code (7 bytes). The length argument is the hidden text length of
// the by-reference form; it is ignored.
void SETELCODE(unsigned char* code, const int& type, const int& part, const int& nnode,
               const int& b4, const int& b5, const int& b6, int length = ELCODE_BYTES);
int ELTYPE(const unsigned char* code, int length = ELCODE_BYTES);
int ELPART(const unsigned char* code, int length = ELCODE_BYTES);
int ELNNODE(const unsigned char* code, int length = ELCODE_BYTES);
int ELBYTE4(const unsigned char* code, int length = ELCODE_BYTES);
int ELBYTE5(const unsigned char* code, int length = ELCODE_BYTES);
int ELBYTE6(const unsigned char* code, int length = ELCODE_BYTES);

// Sets the start values of the workspace and then runs the second start-up
// phase of the frame (init_frame_state).
void init_model_workspace();
// The start values alone, without the frame's second phase.
void set_model_workspace_values();

// Messages of the model store: printed through print_msg; the number of the
// last one is kept in STOREMSG so that callers (and tests) can see what was
// reported.
extern int STOREMSG;
void store_msg(int number, const char* arguments = "");
