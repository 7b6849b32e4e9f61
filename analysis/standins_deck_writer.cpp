// Stand-in for the analysis deck writer and solver run until that subsystem is built.
#include "analysis/deck_writer.h"

#include "base/command_standins.h"

void analysis_ls_dyna() { standin_command("KVMENULS-DYNA"); }

float ENDTIME = 0.0f;
float UNITSTRESS = 1.0f;

int NSSNREC = 0;
// No stress scratch file exists until the dynain and keyword imports write
// one: no element has results.
int mean_plastic_strain(int, float& mean) {
  mean = 0.0f;
  return 0;
}
