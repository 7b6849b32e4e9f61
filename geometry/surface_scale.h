// Moving points in the current local coordinate system (LCSPTS, LCSFRM),
// and the command that scales the geometry of selected surfaces.
#pragma once

// Points i1..i2 (from 1) each shifted by o1 A1 + o2 A2 + o3 A3.
void TRANSLATEPTS(float (*points)[3], const int& i1, const int& i2, const float* offset);
// Points i1..i2 turned by angle (radians) about the third axis through the
// origin of the current system, the first axis toward the second.
void ROTATEPTS(float (*points)[3], const int& i1, const int& i2, const float& angle);

// The command: selection, local system, factors, apply, repeat menu.
void SCALESURFS(const int* linepk, const float (*linexyz)[3], const int* nodeid,
                const float (*nodxyz)[3], const int (*elemrec)[10]);
