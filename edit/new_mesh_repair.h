// Mesh editing and model check services of the surface mesh drivers: the
// removal of small holes before meshing and the consistent orientation of
// a new mesh.
#pragma once

// Removes from each surface s with flags[s] 1 every hole whose largest
// point-to-point distance is at most size (with its parameter-space twin);
// count the holes removed.
void REMOVESMALLHOLES(const int* flags, const float& size, int& count);
// Turns the shells first..last that are joined to the seed through shared
// edges so that their normals agree with the seed's; part the seed's part
// (0 when nothing was done: fewer than two elements or a seed that is no
// shell of the range).
void ORIENTNEWELEMS(const int& seed, int& part, const int& first, const int& last);
