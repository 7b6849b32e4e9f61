// Stand-ins of the surface, subfigure and B-rep entities of the IGES reader
// until they are built: an import that meets such an entity says so once
// and leaves it out.
#include "base/command_standins.h"
#include "readers/iges/iges_entities.h"
#include "readers/iges/iges_reader.h"

namespace {
void not_read(const char* name, int& ierr, int& ieof) {
  standin_notice(name);
  ierr = 2, ieof = 0;
}
}  // namespace

void READT186(int&, char*, const ParDirRecord&, int, int& ierr, int& ieof) { not_read("READT186", ierr, ieof); }
void PROC186(const ParDirRecord&, int) { standin_notice("PROC186"); }
void READT504(int&, char*, const ParDirRecord&, int, int& ierr, int& ieof) { not_read("READT504", ierr, ieof); }
void READT508(int&, char*, const ParDirRecord&, int, int& ierr, int& ieof) { not_read("READT508", ierr, ieof); }
void READT510(int&, char*, const ParDirRecord&, int, int& ierr, int& ieof) { not_read("READT510", ierr, ieof); }
void PROC510(const ParDirRecord&, int, int& ierr) {
  standin_notice("PROC510");
  ierr = 1;
}
void READT514(int&, char*, const ParDirRecord&, int, int& ierr, int& ieof) { not_read("READT514", ierr, ieof); }
