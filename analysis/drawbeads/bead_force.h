// The restraining-force prediction of a draw bead: from the bead's
// cross-section, the sheet and its material, the force per unit bead
// length at equally spaced bead depths, stored as a new restraining-force
// curve of the load-curve store.
#pragma once

constexpr int BEADFORCE_PARAMS = 23;

// The parameters of one prediction (positions 1-23 at 0-22): radii R1, R2,
// angles a1, a2, radii R3, R4, largest wrap angles a3, a4 (degrees), land
// width W, clearance g, full depth D, a sheet value, thickness t,
// hardening exponent n, strength coefficient K, r-value, a material value,
// Young's modulus E, Poisson's ratio, yield stress, a material value,
// friction coefficient and the number of depth steps. Every run starts
// them at their defaults.
extern float BEADFORCEPAR[BEADFORCE_PARAMS];
// The number of bends of the bead type last accepted (8, 6 or 4; 0 until
// the dialog was accepted once).
extern int BEADBENDS;

// The whole run: the defaults, the prediction dialog, the checks and one
// new curve (or none when cancelled or refused).
void PREDICTBEADFORCE();
// Status -1 when an angle a1..a4 lies outside 0..90 degrees (one message
// per bad angle); otherwise the status is left as it was.
void CHKBEADANGLES(int& status);
// The derived values of the run and the start of its curve.
void BEADFORCEINIT();
// The restraining force at depth d, appended to the curve being built.
void BEADFORCEAT(const float& d);
// A generated curve in the load-curve store: operation 1 begins a
// restraining-force curve ("RFB00001" made unique), 3 appends (x, y), 4
// finishes it (a curve of fewer than 2 points is dropped).
void GENCURVEOP(const float& x, const float& y, const int& operation);
