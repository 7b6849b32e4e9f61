// Stand-ins of the IGES surface conversion until it is built: the reader
// reaches them with a surface and its boundary loops; they say once a run
// that the conversion is not available and write nothing.
#include "base/command_standins.h"
#include "readers/iges/iges_reader.h"
#include "readers/igesconv/iges_convert.h"

void (*IGESCONVTRACE)(const char*, int) = nullptr;

namespace {
void reached(const char* name, int de) {
  standin_notice(name);
  if (IGESCONVTRACE) IGESCONVTRACE(name, de);
}
}  // namespace

void READT114(int&, char*, const ParDirRecord& pd, int, int& ierr, int& ieof) {
  ierr = 2, ieof = 0;
  reached("READT114", pd.de);
}
void CONV114(const ParDirRecord& pd, int) { reached("CONV114", pd.de); }
void READT118(int&, char*, const ParDirRecord& pd, int, int& ierr, int& ieof) {
  ierr = 2, ieof = 0;
  reached("READT118", pd.de);
}
void PROC118(const ParDirRecord& pd, int) { reached("PROC118", pd.de); }
void READT128(int&, char*, const ParDirRecord& pd, int, int, int& ierr, int& ieof) {
  ierr = 0, ieof = 0;
  reached("READT128", pd.de);
}
void SURF128(const ParDirRecord& pd, int, double) { reached("SURF128", pd.de); }
void READT190(int&, char*, const ParDirRecord& pd, int, int& ierr, int& ieof) {
  ierr = 2, ieof = 0;
  reached("READT190", pd.de);
}
void PROC190(const ParDirRecord& pd, int) { reached("PROC190", pd.de); }
void READT192(int&, char*, const ParDirRecord& pd, int, int& ierr, int& ieof) {
  ierr = 2, ieof = 0;
  reached("READT192", pd.de);
}
void PREP192(const ParDirRecord& pd, int) { reached("PREP192", pd.de); }
void CONV192(const ParDirRecord& pd, int) { reached("CONV192", pd.de); }
int SETPLANEBDY(int ptr) {
  PLANEBDY.assign(1, ptr);
  PLANEN2 = 0;
  OUTERBND = 1;
  return ptr >= 1 ? 1 : 0;
}
void UNBNDPLANE(const double*, double, double, double, double, const ParDirRecord& pd, int, int& ierr) {
  ierr = 0;
  reached("UNBNDPLANE", pd.de);
}
void PLANEBDYCRV(int plane_de, int, int& ierr) {
  ierr = 1;
  reached("PLANEBDYCRV", plane_de);
}
void BNDPLANE(int plane_de, const ParDirRecord&, int, int& ierr) {
  ierr = 1;
  reached("BNDPLANE", plane_de);
}
void PROC144(int, int idrec, int, int) { reached("PROC144", idrec); }
void PROC144B(int sde, int) { reached("PROC144B", sde); }
