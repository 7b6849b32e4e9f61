// The B-spline surface of the conversion: the current surface record that
// the surface readers fill, its evaluation, and the writer that puts it
// with its boundary loops into the conversion output.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

// The surface being converted. Control point (i, j), i = 1..k1+1 along u,
// j = 1..k2+1 along v, sits at index (j-1)(k1+1)+i-1 of x, y, z, w; the
// points are placed in the model (matrices applied) but not unit scaled.
struct CurSurface {
  int k1 = 0, k2 = 0, m1 = 0, m2 = 0;
  int closed_u = 0, closed_v = 0, polynomial = 1;
  int stype = 0;  // 1 open, 2 closed in u, 3 closed in v, 4 both; +10 rational
  double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
  std::vector<double> s, t;  // knots, from index 0
  std::vector<double> x, y, z, w;
  // Knot vectors rescaled to 0..10: the original first and last knots.
  bool rescaled_u = false, rescaled_v = false;
  double su0 = 0, su1 = 0, tv0 = 0, tv1 = 0;
};
extern CurSurface CURSRF;

// The knot span of X in KNOTS for degree P with N = k+1 control points
// (binary search; the top end belongs to the last non-empty span).
int bspl_span(const std::vector<double>& knots, int n, int p, double x);

// The surface point at (U, V), clamped into the parameter rectangle.
void EVALSRF(const CurSurface& s, double u, double v, double* pt);

// The type code of the closed flags and the polynomial flag.
int surface_type_code(int closed_u, int closed_v, int polynomial);

// Samples the B-spline curve of BSCURVE at COUNT equal parameter steps
// over its range into CRVX/Y/Z and CRVU from FIRST, placed by its matrix
// MATRIX and the owners of DE. STATUS 0, or 2 with its message.
void EVALCUR126(int first, int count, int matrix, int prec, int de, int& status);

// Cuts a surface whose knots do not start or end with full multiplicity to
// its parameter rectangle (widened first to the natural domain); false
// when a knot insertion failed.
bool SPLITSURF128(CurSurface& s);

// Checks and repairs a surface read from its fields (knot order, ranges,
// rescaling of short knot vectors, closed flags, knot multiplicity).
// Status 0, or the reader's failure status.
int repair_surface(CurSurface& s, int prec, int de);

// Puts the surface out as one SURF item announcing L loop records.
void PUTSURFREC(const CurSurface& s, int l, int de);
// The natural boundary of the surface as one closed LINE item (chord
// tolerance TOL in model units).
void SAMPLESRF128(const CurSurface& s, double tol);

struct ParDirRecord;
// The parametric spline surface read last (READT114) into the current
// surface record; 0, or 1 when it cannot be converted.
int convert114(const ParDirRecord& pd, int prec);

// A surface of revolution base: its axis and generatrix, and the model
// point of its own parameters (generatrix parameter T, angle THETA).
struct Revolution {
  double a[3], d[3];  // axis point and unit direction
  double sa = 0, ta = 0;
  int gtype = 0, gde = 0, gmatrix = 0, sde = 0, smatrix = 0;
  double p1[3], p2[3];         // line generatrix
  double zt = 0, c[2], r = 0;  // arc generatrix in its own plane
  double a1 = 0, a2 = 0;
  void gen_point(double t, double* p) const;
  void point(double t, double theta, double* p) const;
};
// Builds the surface of revolution DE into the current surface record;
// false when its axis or generatrix cannot be used. HALF 1 builds only the
// turn from the start angle to HALFTURN beyond it, 2 the rest from there.
constexpr double HALFTURN = 3.1415925;
bool revolution_base(int de, Revolution& rv, int half = 0);

// The flat bilinear patch spanning O + a E1 + b E2 for a in A0..A1 and b
// in B0..B1 (u along E1, v along E2), into the current surface record.
void flat_patch(const double* o, const double* e1, const double* e2, double a0, double a1, double b0, double b1);
// The patch's own matrix MATRIX, then the matrices of every entity that
// references DE, then the pending subfigure placement.
void place_patch(int de, int matrix);
// Fields 1..N of entity DE of type TYPE as stored (no matrix applied).
bool stored_reals(int de, int type, int n, double* out);
// The parameter-record number of DE (0 when unknown), for messages.
int prec_of(int de);
// Puts the current surface out with one loop record: the closed outline
// through the control points of indices ORDER.
void put_patch_outline(int de, std::initializer_list<int> order);

// A right circular cylindrical surface DE as a trimmed base: long enough to
// hold the model points PTS (1000 long about its location without them).
bool cylinder_base(int de, const ParDirRecord& pd, char* line, const std::vector<std::array<double, 3>>& pts);
