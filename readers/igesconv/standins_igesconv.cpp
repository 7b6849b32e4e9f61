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

int SETPLANEBDY(int ptr) {
  PLANEBDY.assign(1, ptr);
  PLANEN2 = 0;
  OUTERBND = 1;
  return ptr >= 1 ? 1 : 0;
}
void PLANEBDYCRV(int plane_de, int, int& ierr) {
  ierr = 1;
  reached("PLANEBDYCRV", plane_de);
}
void BNDPLANE(int plane_de, const ParDirRecord&, int, int& ierr) {
  ierr = 1;
  reached("BNDPLANE", plane_de);
}
