// The surface mesh parameter record, the selection and the mesh-run record
// that the mesh dialogs, the surface mesh drivers and the boundary topology
// share, and small routines of the drivers that the boundary topology reads.
#pragma once

#include "model/store.h"

// From the surface's NURBS form code: 2, 4, 12, 14 closed in u; 3, 4, 13,
// 14 closed in v; both 0 outside 1..NSURF.
void get_surf_closed_flags(const int& s, int& closed_u, int& closed_v);

// 1 for a planar surface; filled by the mesh drivers for the surfaces they
// hand to boundary meshing (1-based).
extern int SFPLANAR[SURF_SLOTS + 1];
// 1: new boundary nodes join the shown shell mesh; 1: circular holes get
// fixed node counts in region remeshing.
extern int JOINMESH, HOLECIRCLES;

// The surface mesh parameter record (the values the three mesh dialogs edit
// and every driver reads; READUSERDEFAULTS fills the default-file ones).
extern int ELEMTYPE2D;    // "2d element type": 1 every appended quad becomes two triangles
extern float CURMSIZE;    // element size of the mesher now running, 0 when none
extern int AUTOSFMESH;    // "auto surface mesh": 1 mesh at once without the dialog
extern float TMAXSIZE;    // "tool mesh maximum size"
extern float TMINSIZE;    // "tool mesh minimum size"
extern float TCHORD;      // "tool mesh chordal"
extern float TANGLE;      // "tool mesh angle", degrees
extern int AUTOPLNORM;    // "auto plate normal"
extern float FIXSIZE;     // "fixed mesh size" of the part mesh dialog
extern float GAPTOL;      // "surface gap tolerance"
extern float IGNHOLE;     // "ignore hole size": smaller holes are meshed over
extern int REMESHOLD;     // 1: the old elements of the selected surfaces go first
extern int PERPARTPRM;    // 1: the tool-mesh values come from the per-part tables
extern int BDYCHECKMODE;  // 1: the boundary mesh is shown for checking first
extern int NOELDRAW;      // 1 while a driver runs: appended elements are not drawn

// Per-part tool-mesh tables, indexed by part index.
extern float PPMAXSZ[PART_SLOTS + 1], PPMINSZ[PART_SLOTS + 1], PPCHORD[PART_SLOTS + 1];
extern float PPANGLE[PART_SLOTS + 1], PPCOSANG[PART_SLOTS + 1];

// The selected surfaces (1-based indices in SELSURF[0..NSELSURF-1]) and the
// count the dialog reads to enable its Mesh button.
constexpr int SELSURF_CAP = 32000;
extern int SELSURF[SELSURF_CAP];
extern int NSELSURF, NSELDLG;

// The mesh-run record between a mesh turn and its accept or reject turn:
// NELEM, NNODE, MAXEID, MAXNID before meshing; the meshed surfaces chosen
// for meshing again; the parts that received elements; the running
// tool-mesh values (maximum, minimum, chordal deviation, cosine of the
// angle limit).
extern int SAVNELEM[4];
extern int REMESHSF[SELSURF_CAP];
extern int NREMESHSF;
extern int MESHPART[PART_SLOTS];
extern int NMESHPART;
extern float CURTMPRM[4];

// The dialog kind SURFMESHCMD stores from the default-file option "mesh
// type": 1 tool mesh, 2 part mesh, 3 triangle mesh.
extern int MESHDLGKIND;
