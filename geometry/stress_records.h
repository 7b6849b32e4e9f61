// The initial stress and strain records of copied elements.
#pragma once

// After count elements were copied from system source into target (0 the
// global system; copies holds the copies' indices): gives each copy the
// records of its element, rotated into the target system.
void copy_elem_stress_records(const int* elems, int& count, const int* copies, int& source, int& target);
