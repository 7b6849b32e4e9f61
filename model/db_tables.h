// Tables of the model that the database sections store as raw words. Their
// owners (views, boundary conditions, materials, interfaces, draw beads,
// analysis and tool set-up, section lines, tube bending) give the words
// their meaning; the sizes here are those of the database file.
//
// Tables that live elsewhere and are used as they are: the store arrays
// (model/store.h), the constraint sets NSPCSET/SPCSETID/SPCSETCNT, node
// sets NNSET/NSETID, NLCS/NODLCS, NINTF (model/set_records.h), the vector
// sets NVSET/VSETTAB and element sets NESET/ESETRENUM (model/compaction.h),
// GATTR (graphics/graphics.h), SHRINK (edit/display_switches.h), ISTROKE
// (analysis/analysis_setup.h), PARTDFEMARK (the die-face part flag).
#pragma once

#include <cstdint>

#include "model/set_records.h"
#include "model/store.h"

// --- Saved views: 10 views, 1 to 4 the standard views.
constexpr int VIEW_MAX = 10;
constexpr int VIEWNAME_LEN = 18;
extern int NVIEW;
extern float VIEWTABX[VIEW_MAX + 1][3];  // screen X axis of each view
extern float VIEWTABY[VIEW_MAX + 1][3];
extern float VIEWTABZ[VIEW_MAX + 1][3];
extern float VIEWLIM[4][VIEW_MAX + 1];  // xmin, xmax, ymin, ymax rows
extern char VIEWNAME[VIEW_MAX + 1][VIEWNAME_LEN];

// --- Boundary conditions. The node-list kind are the constraint sets
// (NSPCSET, row R1 = SPCSETID, counts SPCSETCNT), the vector kind the load
// sets (NVSET, row R1 = VSETTAB[s][1], counts VSETTAB[s][0], row R3 =
// VSETTAB[s][2]); at most BCSET_MAX of each kind.
constexpr int BCSET_MAX = 20;
extern int NBCS1;
extern int BCS1ROW[3][BCSET_MAX + 1];
extern int BCS1WORD, BCS2WORD, BCS3WORD;  // the further word of each table
extern int NODBCC[NODE_SLOTS + 1];        // per-node boundary-condition code

// --- Node and element sets (status words NSETID / ESETRENUM).
constexpr int DBSET_MAX = 30;

// --- Local coordinate systems and initial velocities.
constexpr int LCS_MAX = 500;
extern int LCSWORD[2];  // [0] a table word, [1] the current system
extern int LCSROW0;     // word 0 of the first row
extern int LCSROWI[3][LCS_MAX + 1];     // row 1 the system IDs
extern float LCSROWV[3][LCS_MAX + 1][3];  // origin and axes
inline int& NVELREC = NVELNOD;
extern int VELSETMODE;  // 2: a short velocity record gives message 100001            // initial-velocity node records

// --- Materials and properties.
constexpr int MAT_MAX = 1000;
constexpr int MATPARM_WORDS = 100;
struct MatTable {
  int head;
  int row1[MAT_MAX + 1];  // entries 0..n
  int row2[MAT_MAX + 1];
  int row3[MAT_MAX + 1];
  int word1;
  int row4[MAT_MAX + 1];
  int word2;
  char name[MAT_MAX + 1][8];
  char title[MAT_MAX + 1][80];
  int type[MAT_MAX + 1];
  float parm[MAT_MAX + 1][MATPARM_WORDS];
};
extern int NMAT;
extern MatTable MATTAB, PROPTAB;  // NPROP (model/store.h) counts PROPTAB
extern int PROPWORD;              // the word stored beside NPROP
extern int PARTMAT3[PART_SLOTS + 1];
inline auto& MATTYPE = MATTAB.type;
inline auto& PROPTYPE = PROPTAB.type;
// The property (section) table PROPTAB by its names: k = 1 .. NPROP, the
// capacity PROPCAP (model/store.h).
inline auto& PROPPID = PROPTAB.row1;    // section ID, ascending in k
inline int& MAXSECID = PROPTAB.row1[0];  // the highest section ID given out
inline auto& PROPID = PROPTAB.row1;
inline auto& PROPDEF = PROPTAB.row2;     // 1 when the property is defined
inline auto& PROPCOLOR = PROPTAB.row3;   // palette index; every slot has one
inline auto& PROPNAME = PROPTAB.name;    // 8 characters, blank padded, unique
inline auto& PROPTITLE = PROPTAB.title;  // 80 characters
inline auto& PROPREC = PROPTAB.parm;     // the 100 words of the section record
inline auto& PROPVAL = PROPTAB.parm;
extern int CURPROP;                      // the current property (0 none)

// --- Contact interfaces (count NINTF, at most INTF_MAX here).
constexpr int INTF_MAX = 1000;
constexpr int INTFPOOL_SLOTS = 1000000;
extern int INTFW[5];                 // 2 words before the rows, 2 after, 1 at the end
extern int INTFROW[4][INTF_MAX + 1]; // row 0 the shown flag
extern char INTFNAME[INTF_MAX + 1][8];
extern float INTFPAR1[INTF_MAX + 1][100];
extern float INTFPAR2[INTF_MAX + 1][100];
extern int INTFL1, INTFFLAG2, INTFL3;  // pool lengths and the second pool's flag
extern int INTFPOS[3][INTF_MAX + 1];   // each interface's place in the pools
extern int INTFPOOL1[INTFPOOL_SLOTS + 1];
extern int INTFPOOL2[INTFPOOL_SLOTS + 1];
extern int INTFPOOL3[INTFPOOL_SLOTS + 1];

// --- Draw-bead lines: slot of 500 pairs each.
constexpr int BEADL_MAX = 300;
constexpr int BEADPAIR_MAX = 500;
extern int NBEADL, BEADWORD;
extern int BEADROW1[BEADL_MAX + 1];
extern int BEADCNT[BEADL_MAX + 1];
extern int BEADROW3[BEADL_MAX + 1];
extern float BEADPAIR[BEADL_MAX + 1][BEADPAIR_MAX][2];
extern char BEADNAME[BEADL_MAX + 1][8];

// --- Addition section.
extern int DBSETW[40];
extern int PARTAUX[PART_SLOTS + 1];
constexpr int BITGRP_MAX = 20;
extern int NBITGRP, BITWORD;
extern int BITROW[BITGRP_MAX];
extern int BITCNT[BITGRP_MAX];

// --- Process settings (raw words; floats kept as their bits).
struct ProcessWords {
  int w10[10];
  int ctl7[7];
  int single9[9];  // word 3 mirrors ISTROKE
  int ctl11[11];
  int adapt8[8];
  int tube60[60];
  int w5a[5];
  char text24[24];
  int w5b[5];
};
struct ToolTable {
  int count;
  int word;
  int listcount;
  int toolnum[100];
  int settings[2000];
  int rows[10][100];
};
struct ToolNames {
  char names[100][10];
  int adapt[100];
  int word;
  int arrays[6][10];
  int tail[39];
};
static_assert(sizeof(ToolTable) == 12412);
static_assert(sizeof(ToolNames) == 1800);
extern ProcessWords PROCW;
extern float UNITFACT[2];
extern ToolTable TOOLREC;
extern ToolNames TOOLNAMES;
extern int ANALW[1000];  // word 0 STRESSRECS
inline int& STRESSRECS = ANALW[0];
extern int DYNW[4];
extern float SECLW18[18];
extern float SECLW12[12];
extern int SECLFLAG[3];
extern int AUXEXTRA[1000];

// --- Surface display switch (0 or 1).
extern int SURFDISPSW;

// Clears every table above (a new model).
void clear_db_tables();
