// Holding back display flushes during long operations, so that printing many
// lines or changing many widgets does not repaint each time.
#pragma once

extern int FLUSHHOLD;  // not 0 while flushing is held

// The toolkit's flush, unless flushing is held.
void flush_unless_held();
