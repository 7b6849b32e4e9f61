// Stand-in for blank engineering and the one-step solver until that subsystem is built.
#include "blank/blank_engineering.h"

#include "base/command_standins.h"
#include "model/result_element.h"

void tormi_one_step() { standin_command("KVMENUTORMI"); }
void bse_tormi_one_step() { standin_command("KVMENUBSETORMI"); }
void bse_multi_unfold() { standin_command("KVMENUBSEMULTUNFOLD"); }

// The painter's drawing of the result shells: plain back-to-front order by
// the smallest depth (no resolution of overlapping depth ranges yet).
void draw_depth_sorted_shells(const int& k, const float*, const float*, const int* elements,
                              const int (*records)[10], const float (*positions)[3], int& status,
                              float* work) {
  for (int i = 0; i < k; ++i) draw_result_element(elements[i], records, positions, work);
  status = 0;
}
