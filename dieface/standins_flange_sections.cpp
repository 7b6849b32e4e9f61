// Stand-in of the flange unfolding's section segment test until it is
// built: every segment kept.
#include "base/command_standins.h"
#include "dieface/flange_sections.h"

void test_section_segment(const float*, const float*, const float&, const float&, int& result) {
  standin_notice("test_section_segment");
  result = 1;
}
