// The part mesh driver's own settings and run record (PARTMESHDRV of
// mesh/surf_mesh_drivers.h): the quality limits of the advanced dialog, the
// three switches, the quality criteria and counters of the last mesh turn
// and the counts kept from a mesh turn to its accept or reject turn.
#pragma once

#include <vector>

extern float PMQLIM1, PMQLIM2;  // carried in PMQCRIT only
extern float PMASPECT;          // largest aspect ratio
extern float PMTANGMAX, PMTANGMIN;  // triangle interior angles, degrees
extern float PMQANGMAX, PMQANGMIN;  // quad interior angles, degrees
extern float PMMAXSIZE;         // largest element edge
extern float PMMINSIZE;         // smallest element edge; 0 or less: 0.3 x FIXSIZE
extern int PMDUPCHECK;          // 1: of coinciding surfaces only one is meshed
extern int PMPERPART;           // 1: part by part, each part accepted at once
extern int PMCOMPACT;           // 1: new nodes compacted also before drawing

// The criteria handed to check_mesh_quality (18 words) and its counters.
extern float PMQCRIT[18];
extern int PMQSTATS[20];
// NNODE, NELEM, MAXEID, MAXNID at the start of the pass; the number of
// remeshed surfaces; NELEM and NNODE at the start of the mesh turn.
extern int PMRUN[7];
// Already meshed surfaces meshed again in the waiting turn.
extern std::vector<int> PMREMESH;
// The parts that received elements in the running pass.
extern std::vector<int> PMPARTS;
