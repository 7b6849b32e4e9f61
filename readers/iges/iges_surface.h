// The B-spline surface work record of the surface conversions and the
// converters of surfaces of revolution, with their numeric helpers.
#pragma once

#include <vector>

// The surface built last: u around the axis (or across), v along the
// generatrix. Control point (i, j), i = 0..k1, j = 0..k2, is entry
// j * (k1 + 1) + i.
struct BsplineSurfaceRec {
  int k1 = 0, k2 = 0, m1 = 0, m2 = 0;
  std::vector<double> s, t;        // k1 + m1 + 2 and k2 + m2 + 2 knots
  std::vector<double> x, y, z, w;  // (k1 + 1) * (k2 + 1) entries
  double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
  int polynomial = 0, closed_u = 0, closed_v = 0;
};
extern BsplineSurfaceRec BSSURF;

// The largest generatrix the converters take (the knot capacity of the
// surface record less its end knots).
constexpr int GENMAX = 2000;

// T[1..N] of too short a range rescaled onto 0..10; ST 1 when unusable.
void ADJUST_PRMS(double* t, int n, int& st);
// Start, middle and end control point of the arc of radius R about CTR from
// A0 to A1 in the x-y plane of frame M (columns the local axes).
void ARCCTRLPTS(const double* ctr, double r, double a0, double a1, const double* m, double* p0, double* pm,
                double* p1, int& st);
void NORMV3(double* v, int& st, double& len);
// The first N characters of TEXT as a real (".0" supplied where the text
// has no decimal point); ISTAT nonzero when they are not a number.
void TXT2REAL(const char* text, int n, double& value, int& istat);
void XFMPTD(double x, double y, double z, const double* r, const double* t, double& xo, double& yo, double& zo);

// The axis line of a surface of revolution as a placed point and unit
// direction; the generatrix's parameter pointer and type.
void READAXIS110(int& recno, char* strin, double* p1, double* p2, int itran, int idrec, int mode, int& ierr,
                 int& ieof);
void AXIS120(int laxis, int cgen, double sa, double ta, double* a, double* d, int& grec, int& gtype, int& ierr,
             int mode);

// The surface of revolution of generatrix CGEN about axis (A, D) from SA
// to TA (written back normalised). PROC120 writes it as a SURF record with
// its boundary loop; CONV120 leaves it in BSSURF. IERR 0 or 1; CONV120's
// CODE names the step that failed.
void PROC120(const double* a, const double* d, int cgen, double& sa, double& ta, int idrec, int recno, int& ierr);
void CONV120(const double* a, const double* d, int cgen, double& sa, double& ta, int idrec, int recno, int& ierr,
             int& code);
// The SURF record of BSSURF with kind code STYPE (1 to 4 polynomial, 11 to
// 14 rational with its weights) and L boundary loops (NTRIM the trimming
// flag of its header).
void write_bssurf(int stype, int ntrim, int l);

// Reads the generatrix (OWNER 120) or directrix (OWNER 122) CDE of the
// entity at parameter pointer RECNO into CRV* from 1: the point count, 0
// when there is nothing to convert (an unsupported type is reported here),
// -1 on failure with CODE the failing step. For a directrix, CODE 1 on
// entry selects the messages of the writing caller.
int read_sweep_curve(int cde, int owner, int recno, int npref, int& cls, int mode, int& code);

// Tabulated cylinder: directrix DE CDIR, generatrix terminate point L.
struct Tabcyl122 {
  int cdir = 0;
  double l[3] = {0, 0, 0};
};
void READT122(int& recno, char* strin, int mode, int ownmat, int idrec, int ownsub, Tabcyl122& tc, int& ierr,
              int& ieof);
// Builds BSSURF from the N directrix points in CRV* (placed by matrix
// ITRAN and the owners of IDREC).
void TABCYL128(const double* l, int n, int idrec, int itran);
// The chord-length knots of points FIRST..LAST of CRV* into S (NORM 1:
// normalised to 0..1); K the last index, U0 and U1 the range.
void CHORDKNOTS(int first, int last, int& k, std::vector<double>& s, double& u0, double& u1, int norm);
// PROC122 writes the surface with its boundary loop; CONV122 leaves it in
// BSSURF. IERR 0 or 1.
void PROC122(const Tabcyl122& tc, int recno, int idrec, int itran, int mode, int& ierr);
void CONV122(const Tabcyl122& tc, int recno, int idrec, int itran, int mode, int& ierr);
// The closed boundary loop of BSSURF's net: row 0, last column, row k2
// back, first column back, as one LINE record (instance-placed, scaled).
void write_net_boundary();
// The closed boundary of BSSURF sampled ten points a knot span along its
// four edges, as one LINE record (instance-placed, scaled).
void write_surface_boundary();
