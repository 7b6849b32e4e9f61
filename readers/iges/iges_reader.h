// The IGES reader's shared run state, scratch records and entity readers.
// One import runs at a time; everything here belongs to that run.
#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// ---------------------------------------------------------------- lines --
// One line of the file: columns 1 to 80 at c[0..79], a blank 81st, NUL.
struct IgesLine {
  char c[82];
};
void set_iges_line(IgesLine& l, const char* text, std::size_t n);

// -------------------------------------------------------- scratch records --
struct ParDirRecord {  // by parameter pointer
  int de, view, matrix, blank, colour, form, sub, use;
};
struct DirParRecord {  // by DE number
  int prec, type, level;
};
struct MatrixRecord {  // by DE number of a type 124 entity
  double v[12];        // R11 R12 R13 T1 R21 R22 R23 T2 R31 R32 R33 T3
  int matrix;          // its own matrix pointer
};
struct StatusRecord {  // by DE number
  int owner_de, owner_type, owner_matrix, owner_sub, done;
};

// The scratch records of a run, keyed by sequence numbers. They live in
// memory and are cleared at the end of every run.
struct IgesScratch {
  std::unordered_map<int, ParDirRecord> sc2;
  std::unordered_map<int, MatrixRecord> sc3;
  std::vector<std::pair<int, int>> sc4;  // entity list: parameter pointer, DE
  std::unordered_map<int, DirParRecord> sc5;
  std::unordered_map<int, StatusRecord> sc7;
  std::unordered_map<int, IgesLine> sc8;  // parameter lines by record number
  void clear();
};
extern IgesScratch IGESSCR;
// Tests look at the scratch records of a finished run through this slot;
// the program leaves it empty.
extern void (*IGESSCRATCHTRACE)(const IgesScratch& scratch);

bool read_pardir(int prec, ParDirRecord& r);
bool read_dirpar(int de, DirParRecord& r);
bool read_status(int de, StatusRecord& r);
bool read_parline(int recno, char* strin);  // 81 characters + NUL
// Writes the owner link of DE (pass 1 readers).
void write_owner(int de, int owner, int type, int matrix, int sub);

// ------------------------------------------------------------ run state --
extern int OUTMODE;       // 0 model, nonzero line file
extern double UNITSCALE;  // the unit factor (absolute value)
extern int NOSCALE;       // 1: coordinates are output as the file holds them
extern int LEVELASCOLOUR;
extern int SKIPBLANK;
extern int CURBLANK;  // blank status of the entity in hand
extern int INSUBFIG;
extern double INSTTRANS[3];
extern int INSTMEMBER;
extern int SUBSWWARN;
extern int DENSITY;
extern int IGESPASS;
// Run counters: lines read, entities handled, last LINE number, boundary
// loops of SURF headers, surfaces, parts, curves.
struct IgesCounters {
  int nread, nent, lineno, nloop, nsurf, npart, ncurve;
};
extern IgesCounters IGESCNT;
// The number of directory entries of the file: the bound of every walk
// through owner and matrix chains.
extern int IGESNDIR;

// The run's message file ("trans.msg"): kept in memory, cleared when the
// next run starts.
void iges_msg(const std::string& line);
const std::vector<std::string>& iges_run_messages();
void iges_clear_messages();
// The unsupported entity types of the last run, in the order met.
const std::vector<int>& iges_unsupported_types();
std::string fnum(double v);
std::string inum(long v);

// ------------------------------------------------------ parameter values --
constexpr int PRMCAP = 1000000;
constexpr int CRVCAP = 50000;
extern std::vector<double> PRMVAL;                 // 0..PRMCAP
extern std::vector<double> CRVX, CRVY, CRVZ, CRVU;  // 1..CRVCAP

// Splits the parameter record whose first line STRIN is record RECNO into
// its field texts (field 1 the type, blanks dropped outside Hollerith text,
// empty fields kept) up to its ";". RECNO and STRIN end at the last line
// read. Result 0, 1 when the file ended before the ";" (reading pass), 3
// when a continuation line is missing (later passes).
int split_record(int& recno, char* strin, int mode, std::vector<std::string>& fields);
void report_read_error(int recno, const std::string& type_text, const char* strin);
// The report of a reader: "READING ERROR ON P RECORD", the DE number and
// type, the line.
void report_record(int start, int idrec, int type, const char* strin);
// The start of every reader: IERR and IEOF cleared, the entity marked
// processed in the second pass (MARK_DE nonzero), its fields split (IEOF 1
// when the file ended first). The split's result.
int begin_record(int& recno, char* strin, int mode, int mark_de, std::vector<std::string>& fields, int& ierr,
                 int& ieof);
// N reals from field FROM on, none empty or malformed.
bool real_fields(const std::vector<std::string>& f, std::size_t from, int n, double* out);

// ------------------------------------------------------------ transforms --
struct Xform {
  double r[9];  // column by column
  double t[3];
};
extern Xform CURXFM;
void MATCHAIN(int matde);
void MATCOMP(Xform& a, const Xform& b);
void OWNERXFM(int de, int surfsw, int& count);
void INSTXFM(double* x, double* y, double* z, int first, int last);
// While a subfigure instance is expanded (INSTFRAMESET 1), INSTXFM places
// its members by INSTFRAME: the definition's matrix, the instance's scale
// and translation, its matrix, and those of the enclosing instances.
extern Xform INSTFRAME;
extern int INSTFRAMESET;
void apply_xform(const Xform& m, int first, int last);
// Own matrix chain (when positive), then owners' transforms (surface
// switch 1), on points FIRST..LAST.
void place_points(int de, int itran, int first, int last);
// The same on points FIRST..LAST of the caller's arrays.
void place_xyz(int de, int itran, double* x, double* y, double* z, int first, int last);
// INSTXFM, then one LINE record of points FIRST..LAST (scaled).
void emit_points(int first, int last);

// ------------------------------------------------------- status records --
void MARKDONE(int& de, int prec);
// Composite curve member list.
void READT102(int& recno, int& n, std::vector<int>& delist, char* strin, int idrec, int ownmat, int ownsub, int mode,
              int& ierr);

// --------------------------------------------------------------- curves --
void READPAR(int& recno, int& nfield, int& itype, char* strin, int& ierr, int& ieof, int mode);
void LINE110(int& recno, char* strin, double* p1, double* p2, int itran, int idrec, int mode, int& ierr, int& ieof);
// The segment V (start x, y, z, end x, y, z) placed by matrix ITRAN and the
// owners of IDREC into P1, P2.
void place_segment(int idrec, int itran, const double* v, double* p1, double* p2);
void CIRCLE100(int recno, int idrec, int itran, int first, int& last, int nowrite, int mode);
void ARCPTS(double r, double a1, double a2, int idrec, int first, int nowrite, int& last);
void conic104(int recno, int idrec, int itran, int& ierr, int first, int& last, int nowrite, int mode);
void READT106(int& recno, char* strin, int mode, int itran, int idrec, int form, int& ip, int& n, int& ierr, int& ieof,
              int first);
void READT112(int& recno, int& ctype, int& h, int& ndim, int& n, std::vector<double>& t, int mode, char* strin,
              int& ierr, int& ieof);
void CUR112(int n, const std::vector<double>& t, int first, int& last, int nowrite, int idrec, int itran, int recno,
            int& ierr, int mode, int npmax, int dense);
void CUR126(char* strin, int idrec, int itran, int mode, int& recno, int& ierr, int& ieof, int& npts, int first,
            int npref, int& cls);
void PROC102(int recno, int n, const std::vector<int>& ptrs, int& npts, int first, int& ierr, int& cls, int mode);
bool copious_form_refused(int form);

// The rational B-spline curve read last.
struct BsplineCurveRec {
  int k, m, prop2;
  double p_start, p_end;
  std::vector<double> pnot, wei, x, y, z;  // 1-based
};
extern BsplineCurveRec BSCURVE;
// The rational point of BSCURVE at U (unplaced).
void bspline_point(double u, double* p);

// ---------------------------------------------------- planes and points --
void READT108(int& recno, double* coef, int& ptr, double& x, double& y, double& z, double& size, int idrec, int itran,
              int isub, int mode, char* strin, int& ierr, int& ieof, int& iend);
void READT116(int& recno, char* strin, double& x, double& y, double& z, int idrec, int mode, int& ierr, int& ieof);

// ---------------------------------------------------- trimming and loops --
// Boundary loops of a bounded or trimmed surface: points in CRVX/Y/Z from 1.
struct LoopData {
  std::vector<int> segfirst, seglast;      // 1-based segment lists
  std::vector<int> bndlastpt, bndlastseg;  // 1-based boundary lists
  int nseg = 0, nbnd = 0;
};
extern LoopData LOOPDATA;
extern int LOOPSPACE;
extern int OUTERBND;
extern std::vector<int> PLANEBDY;  // entry 0 outer, 1..N2 inner
extern int PLANEN2;

void READT142(int& crtn, int& sptr, int& bptr, int& cptr, int& pref, char* strin, int idrec, int itran, int isub,
              int mode, int& recno, int& ierr);
void READT144(int& recno, char* strin, int& pts, int idrec, int itran, int isub, int mode, int& ieof, int& ierr);
void LOOP144(int pts, int recno, int& ierr, int& loopspace, int idrec, int mode);
void REVSEGS(std::vector<int>& segstart, std::vector<int>& segend, int first, int count);
// Loop building kit shared by the trimmed surfaces and the B-rep faces.
// Points of CRVX/Y/Z: the distance of A and B, a copy of FROM into TO,
// points A..B reversed in place, points H..Q moved up by one place (false
// when there is no room).
double crv_dist3(int a, int b);
void crv_copy_point(int to, int from);
void crv_reverse(int a, int b);
bool crv_shift_up(int h, int q);
// A length in millimetres in the file's unit.
double mm(double v);
// The warning of a subordinate switch other than 1 or 3, once a run.
void sub_switch_warning(int sub);
// The records of entity DE: its DirParRecord, ParDirRecord and first
// parameter line. 5, 2 or 8 names the scratch record that failed; 0 when
// all were read.
int entity_records(int de, DirParRecord& dp, ParDirRecord& pd, char* line);
// One curve of a loop or a curve on a surface, evaluated from index FIRST
// without a LINE record: result 0 (COUNT points), 1 reader failure (NAME
// names the reader), 2 a type it does not read, 3 a copious-data form that
// cannot bound.
int eval_curve(const DirParRecord& dp, const ParDirRecord& pd, char* line, int first, int mode, int npref126,
               int npmax112, int dense112, int& cls, int& count, int& err, const char*& name);
// Integer parameter list (B-rep family, 141, 143, 144).
int read_int_list(int& recno, char* strin, int mode, std::vector<int>& list, int limit, int& ierr,
                  int& ieof);
struct Boundary141 {
  int type141 = 0, pref = 0, sptr = 0, nc = 0;
  std::vector<int> msc, sense, pscend, psc;  // msc, sense, pscend 1-based
};
void READT141(int& recno, char* strin, Boundary141& b, int idrec, int itran, int isub, int mode, int& ieof, int& ierr);
void READT143(int& recno, char* strin, int& type, int& sptr, int& n, std::vector<int>& bdpt, int idrec, int itran,
              int isub, int mode, int& ieof, int& ierr);
// The boundaries of a bounded surface (143) into LOOPDATA; with LINES 1
// (handed back by the surface conversion) the model-space curves are put
// out as LINE items instead.
void BOUNDSURF(int type, int sptr, int n, const std::vector<int>& bdpt, int nprec, int idrec, int& ierr, int mode,
               int lines = 0);
void SURFCLOSED(int sde, int& stype, int& cu, int& cv);
void SEAMFIX(int first, int last, const std::vector<int>& seglast, int cu, int cv);
void PROC142(int cptr, int idrec, int nprec, int& ierr, int& cls, int mode);

// The entity dispatch of the passes on one entity (subfigure members go
// through it): GO 0, end of the pass 1, stop -1.
int iges_dispatch(int type, int pass, int prec, char* strin, const ParDirRecord& pd);

// The run itself (iges_import frees the work arrays after it).
void READIGES(int mode, double factor, int& status, const std::string& name);
