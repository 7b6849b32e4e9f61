#include "mesh/paver_work.h"

int NBDYNODE[PAVE_FRONT_CAP + 1];
float FRONTU[PAVE_FRONT_CAP + 1], FRONTV[PAVE_FRONT_CAP + 1];
int NTYPE[PAVE_FRONT_CAP + 1];
float ANGCOS[PAVE_FRONT_CAP + 1], SEGUV[PAVE_FRONT_CAP + 1], SEGL3D[PAVE_FRONT_CAP + 1];
int ltmp[PAVE_LINE_CAP + 1], incl[PAVE_LINE_CAP + 1];
int nline = 0;
int NNCPT[PAVE_CORNER_CAP + 1];
int nnc = 0;
int LTMPOLD[PAVE_LINE_CAP + 1], NBDYOLD[PAVE_FRONT_CAP + 1];

int NCNOD[PAVE_FRONT_CAP + 1];
float NCNODU[PAVE_FRONT_CAP + 1], NCNODV[PAVE_FRONT_CAP + 1];
int nbn2 = 0;
int ltmp2[PAVE_LINE_CAP + 1], incl2[PAVE_LINE_CAP + 1];
int nlnew = 0, NOUTER = 0;
PendingLines PVPENDING;

float ROWXYZ[PAVE_ROW_CAP + 1][3];
float ROWU[PAVE_FRONT_CAP + 1], ROWV[PAVE_FRONT_CAP + 1], ROWLEN[PAVE_FRONT_CAP + 1];
int match[PAVE_FRONT_CAP + 1];
int newp = 0, nltop = 0, nrtop = 0;

int NUMN0 = 0, NBNO1 = 0;
int NODEELS[PAVE_NEW_CAP + 1][PAVE_ELS];
float NEWU[PAVE_NEW_CAP + 1], NEWV[PAVE_NEW_CAP + 1];
int NBDYCNT = 0;
int BDYELS[PAVE_BDY_CAP + 1][PAVE_ELS];
float BDYU[PAVE_BDY_CAP + 1], BDYV[PAVE_BDY_CAP + 1];
int BDYNODES[PAVE_BDY_CAP + 1];

float SIZE1 = 0.0f, SEGMAX = 0.0f, SEGMEAN = 0.0f;
int nfillet = 0, nequilateral = 0;
int PAVESPLIT = 0;
int PAVEDEBUG = 0;
int NDMARK[NODE_SLOTS + 1];
