// The surface readers and converters of the IGES surface conversion that
// the IGES reader calls, and the trimmed-surface writers that take the
// boundary loops the reader builds (LOOPDATA, LOOPSPACE).
#pragma once

struct ParDirRecord;

// A surface entity read from its first parameter line STRIN (record RECNO)
// with the directory values PD in reading mode MODE; IERR and IEOF as the
// curve readers give them.
void READT114(int& recno, char* strin, const ParDirRecord& pd, int mode, int& ierr, int& ieof);
void CONV114(const ParDirRecord& pd, int mode);
void READT118(int& recno, char* strin, const ParDirRecord& pd, int mode, int& ierr, int& ieof);
void PROC118(const ParDirRecord& pd, int mode);
void READT128(int& recno, char* strin, const ParDirRecord& pd, int mode, int nowrite, int& ierr, int& ieof);
void SURF128(const ParDirRecord& pd, int mode, double tol);
void READT190(int& recno, char* strin, const ParDirRecord& pd, int mode, int& ierr, int& ieof);
void PROC190(const ParDirRecord& pd, int mode);
void READT192(int& recno, char* strin, const ParDirRecord& pd, int mode, int& ierr, int& ieof);
void PREP192(const ParDirRecord& pd, int mode);
void CONV192(const ParDirRecord& pd, int mode);
// A surface of revolution: axis and generatrix DE pointers, start and
// terminate angles (radians); in MODE 1 the axis and the generatrix are
// registered as owned by it.
void READT120(int& recno, char* strin, const ParDirRecord& pd, int mode, int& laxis, int& cgen, double& sa, double& ta,
              int& ierr, int& ieof);
// Copious data as one LINE record (its part selected here).
void PROC106(int& recno, char* strin, const ParDirRecord& pd, int mode, int& ierr, int& ieof);

// Planes: the bounding curve, an unbounded plane, the boundary loops and
// the bounded plane.
int SETPLANEBDY(int ptr);
void UNBNDPLANE(const double* coef, double x, double y, double z, double size, const ParDirRecord& pd, int mode,
                int& ierr);
void PLANEBDYCRV(int plane_de, int mode, int& ierr);
void BNDPLANE(int plane_de, const ParDirRecord& pd, int mode, int& ierr);

// A bounded or trimmed surface (or face) on base surface SDE with the loops
// in LOOPDATA (LOOPSPACE 0 parameter space, 2 model space).
void PROC144(int sde, int idrec, int nprec, int mode);
// 10 after a PROC144 whose parameter loops lie far outside the surface's
// domain (nothing written): the caller puts the boundary out as lines.
extern int TRIMSTATUS;
// The base surface of a trimmed surface whose loops were not built.
void PROC144B(int sde, int nprec);

// Tests watch what the reader hands to the conversion through this slot;
// the program leaves it empty.
extern void (*IGESCONVTRACE)(const char* routine, int de);
