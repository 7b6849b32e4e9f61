#include "app/view_flush.h"

#include <FL/Fl.H>

int FLUSHHOLD = 0;

void flush_unless_held() {
  if (FLUSHHOLD) return;
  Fl::flush();
}
