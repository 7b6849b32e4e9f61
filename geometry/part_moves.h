// Moves of a tool part (translation along or rotation about an axis of the
// global or a local system) and the transfer of the blank's thickness and
// stress state to another part. Every argument by reference.
#pragma once

#include "model/store.h"

// 222 while a move of part MOVEREC[0] from system MOVEREC[1] to MOVEREC[2]
// is pending for its stress state.
extern int MOVESTATE;
// (0) the part last moved, (1) from-system and (2) to-system of a pending
// move, (3) 111 once the coordinates before the first move are in NODXYZ0.
extern int MOVEREC[4];
// Four points that travel with the moved part.
extern float MOVEFRM[12];
// 1: MOVEPART also moves the part's lines and surfaces.
extern int MOVEGEOM;
// 111: MOVEPART does not redraw the moved part.
extern int MOVEDRAWOFF;
// The node coordinates before the first move of a sequence.
extern float NODXYZ0[NODE_SLOTS + 1][3];
// Per part (1..1000): 1 when MOVEPARTGEO moved its lines or surfaces.
extern int PARTMOVED[PART_SLOTS + 1];
// 1 when the last SSNPARTMAP transferred a state.
extern int SSNMAPPED;

// mode 1..3 translate along x, y, z by value; 4..6 rotate about x, y, z by
// value degrees; lcs 0 global, 1..NLCS or 500 a local system.
void MOVEPART(const int& mode, const int& part, const int& lcs, const float& value);
// The part's lines and surfaces: mode 0 translated by d, 1 rotated by angle
// (radians) with ROTATEPTS.
void MOVEPARTGEO(const int& part, const int& mode, const float* d, const float& angle);
// Applies a pending move to the old blank's state, transfers thickness and
// state from oldp to newp when they differ, clears the move state.
void SSNBLANKSET(const int& oldp, const int& newp);
// Copies ELEMREC words 9 and 10 of the shells of part p to the shells of
// part q (each from the source whose centroid is nearest, the first of
// equal distances) and makes q the blank.
void SSNPARTMAP(int* nodeid, float (*nodxyz)[3], int* linepk, float (*linexyz)[3],
                int (*elemrec)[ELEMREC_WORDS], const int& p, const int& q);
// DRAWPART of the part in mode over the model arrays.
void DRAWPARTM(const int& part, const int& mode);
// MOVESTATE, MOVEREC word 4 and MOVEFRM cleared.
void MOVERESET();
