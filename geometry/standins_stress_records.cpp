// Stand-in for the initial stress and strain records of copied elements
// until the surface service kernel is built.
#include "base/command_standins.h"
#include "geometry/stress_records.h"

void copy_elem_stress_records(const int*, int&, const int*, int&, int&) {
  standin_command("copy_elem_stress_records");
}
