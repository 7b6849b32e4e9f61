// The section point of a surface through a temporary mesh.
#pragma once

// Surface list[0] meshed above the model counters; the first new element
// passing within 0.1 of ref is cut by the plane through ref with normal n
// (ref moved along n when the cut degenerates); found 1 with result the
// section point farthest from ref. The model counters are put back.
void MESHSECTPT(const int* list, float* ref, const float* n, float* result, int& found);
