// Stand-in for the analysis deck writer and solver run until that subsystem is built.
#include "analysis/deck_writer.h"

#include "base/command_standins.h"
#include "model/store.h"

void analysis_ls_dyna() { standin_command("KVMENULS-DYNA"); }

float ENDTIME = 0.0f;
float UNITSTRESS = 1.0f;
float CONTOFFSET = 0.0f;

int NSSNREC = 0;
// No stress scratch file exists until the dynain and keyword imports write
// one: no element has results.
int mean_plastic_strain(int, float& mean) {
  mean = 0.0f;
  return 0;
}

float UNITDENS = 1.0f;
int DRAWTYPE = 1;

// The part's section thickness: word 6 (T1) of a shell section record,
// else the part's own thickness, until the quick setup gives sections.
void GETPARTTHK(const int& part, float& thickness) {
  standin_notice("GETPARTTHK");
  thickness = part >= 1 && part <= PART_SLOTS ? PARTTHICK[part] : 0.0f;
}

int write_drawbead_index_records(std::FILE* f) {
  if (!f) return -1;
  standin_notice("write_drawbead_index_records");
  return 0;
}
