// The VDA-FS 2.0 reader (DIN 66301): points, curves and circles become
// lines, surfaces B-spline surfaces, and trimmed faces the boundary loops
// of their surfaces, all in one new part "VDA000nn".
#pragma once

#include <string>
#include <vector>

// Reads the VDA-FS file of FILEPATH; status 0 when the four passes ran, -1
// when the file is missing or fails the scan (nothing changed), -2 when a
// pass stopped early (what was read before stays).
void READVDA(int& status);

// The folder of this run that holds the reader's working files ("vda.tmp"
// and the log "trans.msg"); created on first use, never shared with
// another running copy.
const std::string& vda_scratch_dir();

// Field readers of the VDA-FS statements. The records (80 characters) are
// those set with set_vda_records; INPREC is the record in buf. pos is the
// column after which a field begins; err 0 read, 1 not.
extern int INPREC;
void set_vda_records(const std::vector<std::string>* records);
void VDAGETNAME(int& pos, char* name, char* buf, int& err);  // name: 16 bytes
void VDAGETINT(int& pos, int& value, char* buf, int& err);
void VDAGETREAL(int& pos, double& value, char* buf, int& err, const int& last);

// Sorts keys ascending (heap sort), applying the same moves to perm.
void SORTKEYPERM(const int& n, double* keys, int* perm);
// Thins a polyline of fewer than 499 points (distance 0.01 of its length,
// turn 5 degrees); both tolerances are set to those values.
void THINPOLYLINE(int& n, float* pts, float& dist_tol, float& angle_tol);
// The Bezier points (m x m, s power fastest) of the polynomial with the
// power coefficients a (m x m, s power fastest) over the unit square.
void PATCHBEZIER(const double* a, double* b, const int& m);
