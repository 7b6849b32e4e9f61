#include <cstring>

#include "model/db_tables.h"

int NVIEW = 4;
float VIEWTABX[VIEW_MAX + 1][3];
float VIEWTABY[VIEW_MAX + 1][3];
float VIEWTABZ[VIEW_MAX + 1][3];
float VIEWLIM[4][VIEW_MAX + 1];
char VIEWNAME[VIEW_MAX + 1][VIEWNAME_LEN];

int NBCS1 = 0;
int BCS1ROW[3][BCSET_MAX + 1];
int BCS1WORD = 0, BCS2WORD = 0, BCS3WORD = 0;
int NODBCC[NODE_SLOTS + 1];

int LCSWORD[2];
int LCSROW0 = 0;
int VELSETMODE = 0;
int LCSROWI[3][LCS_MAX + 1];
float LCSROWV[3][LCS_MAX + 1][3];

int NMAT = 0;
MatTable MATTAB, PROPTAB;
int PROPWORD = 0;
int CURPROP = 0;
int PARTMAT3[PART_SLOTS + 1];

int INTFW[5];
int INTFROW[4][INTF_MAX + 1];
char INTFNAME[INTF_MAX + 1][8];
float INTFPAR1[INTF_MAX + 1][100];
float INTFPAR2[INTF_MAX + 1][100];
int INTFL1 = 0, INTFFLAG2 = 0, INTFL3 = 0;
int INTFPOS[3][INTF_MAX + 1];
int INTFPOOL1[INTFPOOL_SLOTS + 1];
int INTFPOOL2[INTFPOOL_SLOTS + 1];
int INTFPOOL3[INTFPOOL_SLOTS + 1];

int NBEADL = 0, BEADWORD = 0;
int BEADROW1[BEADL_MAX + 1];
int BEADCNT[BEADL_MAX + 1];
int BEADROW3[BEADL_MAX + 1];
float BEADPAIR[BEADL_MAX + 1][BEADPAIR_MAX][2];
char BEADNAME[BEADL_MAX + 1][8];

int DBSETW[40];
int PARTAUX[PART_SLOTS + 1];
int NBITGRP = 0, BITWORD = 0;
int BITROW[BITGRP_MAX];
int BITCNT[BITGRP_MAX];

ProcessWords PROCW;
float UNITFACT[2] = {1.0f, 1.0f};
ToolTable TOOLREC;
ToolNames TOOLNAMES;
int ANALW[1000];
int DYNW[4];
float SECLW18[18];
float SECLW12[12];
int SECLFLAG[3];
int AUXEXTRA[1000];

int SURFDISPSW = 0;

namespace {
template <typename T>
void zero(T& x) {
  std::memset(static_cast<void*>(&x), 0, sizeof x);
}
}  // namespace

void clear_db_tables() {
  NVIEW = 4;
  zero(VIEWTABX), zero(VIEWTABY), zero(VIEWTABZ), zero(VIEWLIM);
  std::memset(VIEWNAME, ' ', sizeof VIEWNAME);
  NBCS1 = BCS1WORD = BCS2WORD = BCS3WORD = 0;
  zero(BCS1ROW), zero(NODBCC);
  zero(LCSWORD), zero(LCSROWI), zero(LCSROWV);
  LCSROW0 = 0;
  NMAT = PROPWORD = CURPROP = 0;
  zero(MATTAB), zero(PROPTAB), zero(PARTMAT3);
  std::memset(MATTAB.name, ' ', sizeof MATTAB.name);
  std::memset(MATTAB.title, ' ', sizeof MATTAB.title);
  std::memset(PROPTAB.name, ' ', sizeof PROPTAB.name);
  std::memset(PROPTAB.title, ' ', sizeof PROPTAB.title);
  zero(INTFW), zero(INTFROW), zero(INTFPAR1), zero(INTFPAR2), zero(INTFPOS);
  std::memset(INTFNAME, ' ', sizeof INTFNAME);
  INTFL1 = INTFFLAG2 = INTFL3 = 0;
  NBEADL = BEADWORD = 0;
  zero(BEADROW1), zero(BEADCNT), zero(BEADROW3), zero(BEADPAIR);
  std::memset(BEADNAME, ' ', sizeof BEADNAME);
  zero(DBSETW), zero(PARTAUX), zero(BITROW), zero(BITCNT);
  NBITGRP = BITWORD = 0;
  zero(PROCW), zero(TOOLREC), zero(TOOLNAMES), zero(ANALW), zero(DYNW);
  std::memset(PROCW.text24, ' ', sizeof PROCW.text24);
  std::memset(TOOLNAMES.names, ' ', sizeof TOOLNAMES.names);
  UNITFACT[0] = UNITFACT[1] = 1.0f;
  zero(SECLW18), zero(SECLW12), zero(SECLFLAG), zero(AUXEXTRA);
  SURFDISPSW = 0;
}
