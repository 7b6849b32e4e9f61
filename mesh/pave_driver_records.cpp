#include "mesh/pave_driver_records.h"

int ADAPTSIZE = 0;
float sizemax = 40.0f, smin = 0.0f, CHORDTOL = 0.0f;
int USECONPTS = 0;
float SFBOX[SFBOX_CAP + 1][6];
float SELBOX[6];
int BNODE[BNODE_CAP + 1];
float BNODEU[BNODE_CAP + 1], BNODEV[BNODE_CAP + 1];
int SFLOOPCNT[SFBOX_CAP + 1];
int SFELEM0[SFBOX_CAP + 1];
int QSTATS[21];
float IMPRSTATS[25];
float RWORK[NODE_SLOTS + 1];
float PAVEPTS[PAVE_PT_CAP + 1][3];
