#include "model/store.h"

#include <climits>
#include <cstdint>

#include "base/messages.h"
#include "base/session.h"
#include "base/view.h"
#include "graphics/graphics.h"
#include "model/kernel_units.h"
#include "model/palette.h"

int NNODE, MAXNID, NELEM, MAXEID;
int NODECAP, ELEMCAP;
int NLPT, LPTCAP, NLINE, LINECAP, MAXLID;
int NPART, CURPART, MAXPID, PARTCAP, PSERCNT;
int NPROP, PROPCAP, MAXPRID;
int NSURF, SURFCAP, MAXSID;
int DECKELCAP;
int FILEFACT;

int SHOWNOD = 1, SHOWEL = 1, SHOWLN = 1, SHOWSF = 1;

float NODXYZ[NODE_SLOTS + 1][3];
int NODEID[NODE_SLOTS + 1];

int ELEMREC[ELEM_SLOTS + 1][ELEMREC_WORDS];
unsigned char ELCODE[ELEM_SLOTS + 1][ELCODE_BYTES];

int LINEPK[LINE_SLOTS + 1];
float LINEXYZ[LPT_SLOTS + 1][3];
int LINEID[LINE_SLOTS + 1];

char PARTNAME[PART_SLOTS + 1][PARTNAME_LEN];
int PARTON[PART_SLOTS + 1];
int PARTID[PART_SLOTS + 1];
int PARTR3[PART_SLOTS + 1];
int PARTSER[PART_SLOTS + 1];
int PARTROLE[PART_SLOTS + 1];
int PARTMAT[PART_SLOTS + 1];
int PARTPROP[PART_SLOTS + 1];
float PARTTRANSP[PART_SLOTS + 1];
float PARTTHICK[PART_SLOTS + 1];
int PARTDFEMARK[PART_SLOTS + 1];
float DEFTRANSP = 0.75f;

int SURFREC[SURF_SLOTS + 1][SURFREC_WORDS];
StorePool<int, SIPOOL_SLOTS> SIPOOL;
StorePool<float, SRPOOL_SLOTS> SRPOOL;
StorePool<Float3, SCPXYZ_SLOTS> SCPXYZ;
StorePool<int, SLOOP_SLOTS> SLOOP;
StorePool<Float3, SLPXYZ_SLOTS> SLPXYZ;

int SURFISO[SURF_SLOTS + 1];
int ISOU, ISOV;

int IWORK[IWORK_SLOTS + 1];
int ELSEL[ELEM_SLOTS + 1];
int* WORK4M = nullptr;
int* WORK6M = nullptr;

float VIEWPXW, VIEWPXH;
float VIEWZNF[2];
float PIVAL;
int PLNORM;
int SESPLAY, SESSTEP;
int POSTSW1, POSTSW2;
int SHADEMODE;

int STOREMSG;

void store_msg(int number, const char* arguments) {
  STOREMSG = number;
  print_msg(number, arguments ? arguments : "");
}

// ---------------------------------------------------------------------------
// Packed integers. The product is formed in 64 bits and held to the int32
// range, so an out-of-range ID gives the extreme value instead of wrapping
// into an unrelated one.

namespace {
int clamp32(std::int64_t x) {
  if (x > INT_MAX) return INT_MAX;
  if (x < INT_MIN) return INT_MIN;
  return static_cast<int>(x);
}
}  // namespace

int IPACK1000(int& v, const int& b) {
  v = clamp32(static_cast<std::int64_t>(v) * 1000 + b);
  return v;
}
int IMOD1000(const int& v) { return v % 1000; }
int IDIV1000(const int& v) { return v / 1000; }

int IPACK100(int& v, const int& b) {
  v = clamp32(static_cast<std::int64_t>(v) * 100 + b);
  return v;
}
int IMOD100(const int& v) { return v % 100; }
int IDIV100(const int& v) { return v / 100; }

// ---------------------------------------------------------------------------
// Element code. Bytes 1 and 2 hold the part index in pages of 127 parts:
// below 128 the part sits in byte 2 alone; above, byte 2 names the page
// (127, then 'F' to 'K') and byte 1 the position in it.

namespace {
constexpr unsigned char PAGE_TAG[7] = {127, 'F', 'G', 'H', 'I', 'J', 'K'};
}

void SETELCODE(unsigned char* code, const int& type, const int& part, const int& nnode,
               const int& b4, const int& b5, const int& b6, int) {
  code[0] = static_cast<unsigned char>(type);
  if (part < 128) {
    code[1] = 0;
    code[2] = static_cast<unsigned char>(part);
  } else {
    int page = (part - 1) / 127;  // 1 for 128..254, 2 for 255..381, ...
    if (page > 7) page = 7;       // 890 and above stay on the last page
    code[1] = static_cast<unsigned char>(part - 127 * page);
    code[2] = PAGE_TAG[page - 1];
  }
  code[3] = static_cast<unsigned char>(nnode);
  code[4] = static_cast<unsigned char>(b4);
  code[5] = static_cast<unsigned char>(b5);
  code[6] = static_cast<unsigned char>(b6);
}

int ELTYPE(const unsigned char* code, int) { return code[0]; }

int ELPART(const unsigned char* code, int) {
  if (code[1] == 0) return code[2];
  for (int page = 1; page <= 7; ++page)
    if (code[2] == PAGE_TAG[page - 1]) return code[1] + 127 * page;
  return 0;
}

int ELNNODE(const unsigned char* code, int) { return code[3]; }
int ELBYTE4(const unsigned char* code, int) { return code[4]; }
int ELBYTE5(const unsigned char* code, int) { return code[5]; }
int ELBYTE6(const unsigned char* code, int) { return code[6]; }

// ---------------------------------------------------------------------------

void set_model_workspace_values() {
  SURFISO[0] = 0;
  for (int i = 1; i <= SURF_SLOTS; ++i) SURFISO[i] = -1;
  ISOU = ISOV = 5;

  VIEWPXW = 1700.0f;
  VIEWPXH = 700.0f;

  set_unit_numbers();

  PLNORM = -1;
  DISPOPT[1] = -1;
  DISPOPT[2] = -1;
  DISPOPT[3] = 1;
  DISPOPT[4] = -1;
  SESPLAY = -1;
  SESSTEP = -1;
  POSTSW1 = 1;
  POSTSW2 = -1;

  LINECAP = 150000;
  FILEFACT = 0;
  LPTCAP = 900000;
  PARTCAP = 1000;
  PROPCAP = 1000;
  MAXNID = 0;
  DECKELCAP = 1000000;
  NODECAP = 1000000;
  ELEMCAP = 1000000;

  PIVAL = 3.14159265f;
  WORK4M = nullptr;
  WORK6M = nullptr;
  SHADEMODE = 0;
  VIEWZNF[0] = -1000.0f;
  VIEWZNF[1] = 1000.0f;
  init_default_palette();
}

void init_model_workspace() {
  set_model_workspace_values();
  init_frame_state();
}
