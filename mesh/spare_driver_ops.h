// Operations of the surface mesh driver module that no command calls yet:
// the per-surface meshing step of the free-form driver, the lines alone parked in a scratch file and brought back, a surface's
// header and parameter range loaded into a record of its own, and long
// polylines drawn in runs.
#pragma once

// Writes SHOWLN, NLINE, the line table, NLPT and the line points (records
// of 20,000 points) to "kestrova.ptl" on `unit` and empties the line table
// (no lines are shown until they come back). When the file cannot be
// written nothing changes and PARKLINESTATUS is -1.
void PARKLINEFILE(const int& unit, const void* points = nullptr, const void* lines = nullptr);
// Reads them back and deletes the file (kept when it cannot be deleted).
// A file that cannot be read back in full changes nothing, is kept, and
// gives message 109003 and PARKLINESTATUS -1.
void RESTORELINEFILE(const int& unit, const void* points = nullptr, const void* lines = nullptr);
extern int PARKLINESTATUS;

// The header record of one surface.
constexpr int SURFHDR_KNOTS = 2000;
struct SurfHeaderRec {
  int nu, nv;  // control points minus one
  int pu, pv;
  int closed_u, closed_v, rational;
  float U[SURFHDR_KNOTS], V[SURFHDR_KNOTS];
  float umin, umax, vmin, vmax;
};
extern SurfHeaderRec SURFHDR;
// Loads surface s (1 or more) into SURFHDR: the range is the stored one
// when it is untrimmed or has an odd number of loop entries, else the box
// of its parameter-space loops. Returns s; 0 (nothing loaded) for a surface
// outside the table or whose knots do not fit the record.
int SURFHEADER(const int& s);

// Draws points first..last of a point list (item i at points[i - 1]) in
// white as a polyline in runs of at most 500 points, each run starting at
// the previous run's last point.
void DRAWPOLYRUN(const float (*points)[3], const int& first, const int& last);

// Meshes surface s (NURBS only) from boundary lists as the boundary mesher
// returns them: chain ends loopends (cumulative, 0-based chains), the
// last chain of each sorted position in lastloop; position (from 1) picks
// the surface's chains. Its shells from first_elem on go first; the sizes
// come from CURTMPRM; the elements go into the surface's part with its
// number in word 2 and are drawn in white.
void MESHONESURF(const int& s, const int& position, const int* lastloop, const int* loopends, const int* nodes,
                 const float* u, const float* v, const int& first_elem);
