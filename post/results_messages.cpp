// Messages of the results display.
#include "base/messages.h"
#include "post/results_display.h"

void report_alloc_failure() {
  ring_bell();
  print_msg(100040, "");
}
