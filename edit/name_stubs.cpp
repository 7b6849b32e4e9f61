#include "edit/name_stubs.h"

#include <cstdio>

#include "edit/active_window.h"
#include "graphics/graphics.h"

namespace {
void say(const char* name) {
  std::printf(" @@@@ %s\n", name);
  std::fflush(stdout);
}
}  // namespace

void ZONE(...) { say("ZONE"); }
void DRAWMENU1(...) { say("DRAWMENU1"); }
void LNIOWIN(...) { say("LNIOWIN"); }
void READBF25(...) { say("READBF25"); }
void READPAM(...) { say("READPAM"); }
void READRAD(...) { say("READRAD"); }
void READFCR(...) { say("READFCR"); }
void READNIKIN(...) { say("READNIKIN"); }
void DRAWIFA(...) { say("DRAWIFA"); }

ScreenArea SCREENAREA[2];

void INITAREA201() {
  SCREENAREA[0] = {201, VIEWPIX[0] - 107, VIEWPIX[1]};
  SCREENAREA[1] = {202, VIEWPIX[0], VIEWPIX[1] - 226};
  HOOKAREA1(&SCREENAREA[0], 0);
  HOOKAREA2(&SCREENAREA[1], SCREENAREA[0].width, 2);
}
