// The kernel's operations on parts: deleting parts with everything they hold
// (one part, or every selected part at once), drawing, erasing and
// rebuilding one part with its message, turning off the part under the
// cursor, the node refresh after part changes, the per-part counts of the
// part summary, material and property names, and the interactive creation
// of a new current part.
//
// Finding and creating parts by name (FINDADDPART, GETPART) and the colour
// of a new part (NEWPARTCOL) are in model/parts.h.
//
// All routines here are kernel routines: arguments by reference, part
// indices 1-based store indices, names 8 characters blank padded.
#pragma once

#include "model/db_tables.h"

// ---------------------------------------------------------------------------
// Deletion.

// Deletes part p with its elements, lines and surfaces, renumbers the part
// references of every later part, moves the part rows and colour slots
// down and rebuilds the display. A part named exactly "DRAWBEAD" or
// "drawbead" is refused (bell, message 104376) while draw beads exist.
void DELPART(const int& p);
// Deletes every part whose selection flag (PARTSELFLAG) is set; a draw-bead
// part is skipped as above. Runs only when NPARTSEL > 0. The flags are left
// as they are.
void DELFLAGPARTS();
// DELFLAGPARTS, then the whole display rebuilt.
void DELSELPARTS();

// ---------------------------------------------------------------------------
// Display of one part.

// mode 1 draws part p in its colour (message 102043), 0 highlights it,
// -1 erases it (message 101958), 2 rebuilds its structure (message 103572),
// 10 draws like 1 without a message and becomes 1.
void SHOWPART(const int& p, int& mode);

// Finds the part under the view-plane point (x, y): mode 2 by line, 3 by
// element, 4 by surface, 1 by all three (smallest part index found). Any
// other mode: bell and message 101931. part is 0 when none was found. The
// part found is turned off and erased (message 101958) unless keep is 1.
void PICKPARTOFF(const int& mode, const int& keep, const float& x, const float& y, int& part);

// Re-marks the nodes used by shown parts and redraws the nodes (only the
// marks while result frames are shown and some part lacks results).
void REDRAWMDL();

// ---------------------------------------------------------------------------
// Counts of one part (the part summary). Outputs, in this order:
enum PartStatsEntry : int {
  PST_ELEMENTS,     // every counted record
  PST_BEAMS,        // types 1, 11 and any type outside 1..33
  PST_NODALRB,      // 2
  PST_RBE3,         // 16
  PST_PLOTELS,      // 3
  PST_TRIAS,        // 4 with a node count other than 4
  PST_QUADS,        // 4 with 4 nodes
  PST_SPRINGS,      // 6, 7
  PST_SPOTWELDS,    // 8
  PST_MASSES,       // 9
  PST_CSYS,         // 10
  PST_HEXAS,        // 5 with 8 nodes
  PST_WEDGES,       // 5 with 6 nodes
  PST_TETRAS,       // 5 with any other node count
  PST_RODS,         // 12
  PST_TUBES,        // 13
  PST_SHELL8,       // 15 with 8 nodes
  PST_SHELL6,       // 15 with any other node count
  PST_PARTRUNNERS,  // 21
  PST_COLDRUNNERS,  // 22
  PST_HOTRUNNERS,   // 23
  PST_CONNECTORS,   // 24
  PST_MAXEID,       // largest element ID (0 when none)
  PST_MINEID,       // smallest element ID (100,000,000 when none)
  PST_MAXNID,       // largest node ID (0 when none)
  PST_MINNID,       // smallest node ID (100,000,000 when none)
  PST_DRAWBEADS,    // 33
  PST_LINES,
  PST_SURFACES,
  PST_NODES,        // distinct nodes of the part's elements
  PST_TSHELLS,      // 31
  PST_COUNT
};
constexpr int PST_NONE_MIN = 100000000;
// out holds PST_COUNT words. Nothing happens for p < 1. Types 14, 17-20,
// 25-30 and 32 count in the total only; further records (byte 4 not 0) of
// types 2, 9, 16 and 33 count nowhere but their nodes do.
void PARTSTATS(const int& p, int* out);

// ---------------------------------------------------------------------------
// Names of the material and property tables.

// field (8 characters, no terminator): MATNAME(m), or "None    " for m
// outside 1..1000.
void GETMATNAME(const int& m, char* field, int length = 8);
// field: PROPNAME(s), thickness by the property type (3: word 6, 13: word 1,
// 21: word 2 of its record; else -1); for s outside 1..1000 "Not Defi" and
// -1.
void GETPROPINFO(const int& s, char* field, float& thickness, int length = 8);

// ---------------------------------------------------------------------------
// Interactive creation of a new current part through the create-part
// dialog: result 1 created, -2 cancelled or table full, -3 the dialog's
// third button. Blank or reserved names (101934) and names in use (100636)
// are asked again.
void CREATEPARTDLG(int& result);

// The create-part dialog as CREATEPARTDLG runs it: run_create_part_dlg
// (base/questions.h).

// ---------------------------------------------------------------------------
// State of neighbouring areas that these routines use. Until those areas
// are built, the definitions here are stand-ins that the real ones replace.

constexpr int PARTSEL_SLOTS = 1000;
extern int NPARTSEL;                          // parts in the selection set
extern int PARTSELFLAG[PARTSEL_SLOTS + 1];    // nonzero: part i selected
extern int PARTPICKST;                        // part-pick state of the selection

// Rigid-body stoppers of the quick setup: count (at most 10), the part
// index of each and five parameters (maximum and minimum displacement,
// velocity limit, birth and death time), a direction-vector flag and the
// vector.
struct StopperList {
  int count;
  int part[10];
  float param[5][10];
  int vecflag[10];
  float vec[10][3];
};
extern StopperList STOPPERS;
// Removes slot p of the quick setup's per-part table.
void QSDELPART(const int& p);

// Draw beads in the bead list that carry their property record.
void count_drawbeads(int& count);

// Material names; the property table is PROPTAB (model/db_tables.h).
constexpr int MATPROP_SLOTS = 1000;
// MATNAME names the material table's names (MATTAB of model/db_tables.h).
extern char (&MATNAME)[MATPROP_SLOTS + 1][8];

// Result display: 1 while result frames are shown; 1 when some shown part
// has no result data.
extern int RESFRAMEON;
int parts_lack_results();

// Deletes the part structures 1001..1000 + NPART and the node structure.
void delete_part_structs();
// Ends drawing into the highlight structure and keeps it shown.
void close_highlight();

// Surface pick (surface 0 when none).
void PICKSURF(int& surface, const float& x, const float& y, const int& flag);
// Interactive choices of the create-part dialog: the material of the part
// and its section property (0 when none was chosen).
void select_blank_material(int& material);
void select_property_dlg(const int& mode, int& property);

// The routines above that the part operations reach through slots: the
// draw-bead count, the result check, the material and property choices and
// the create-part dialog (code and name). Each slot starts at the routine
// (PART_OPS_DEFAULTS); tests point them at their own answers.
struct PartOpsServices {
  void (*count_drawbeads)(int& count);
  int (*parts_lack_results)();
  void (*select_blank_material)(int& material);
  void (*select_property_dlg)(const int& mode, int& property);
  int (*create_part_dlg)(char* name);
};
extern PartOpsServices PARTOPSSERVICES;
extern const PartOpsServices PART_OPS_DEFAULTS;
