#include "mesh/paving/paving_data.h"

float SEGL3D[PAVE_FRONT_CAP + 1];
int NUMN0 = 0;
int NODEELS[PAVE_NEW_CAP + 1][PAVE_ELS];
float NEWU[PAVE_NEW_CAP + 1], NEWV[PAVE_NEW_CAP + 1];
int NBDYCNT = 0;
int BDYELS[PAVE_BDY_CAP + 1][PAVE_ELS];
float BDYU[PAVE_BDY_CAP + 1], BDYV[PAVE_BDY_CAP + 1];
int BDYNODES[PAVE_BDY_CAP + 1];
float SIZE1 = 0.0f, SEGMAX = 0.0f;
int ADAPTSIZE = 0;
float sizemax = 40.0f, smin = 0.0f;
int PAVESPLIT = 0;
int PAVEDEBUG = 0;
int NDMARK[NODE_SLOTS + 1];
int IELWK[ELEMREC_WORDS + 2];

void DROPNODE(const int& node, const int& keep) {
  if (node < 1 || node > NODE_SLOTS) return;
  NODEID[node] = NODEID[node] / 100 * 100;
  if (keep == 0 && node > NUMN0 && node - NUMN0 <= PAVE_NEW_CAP) NODEELS[node - NUMN0][0] = 0;
  NDMARK[node] = -1;
}
