// The measuring utilities of the Utilities menu: the radius and centre of
// the circle through three points, and the distances between two points,
// from a point to a line and from a point to a surface. The nearest-point
// workers offer a node at the nearest point; nothing else in the model
// changes. Each worker repeats its measurement until the point input is
// cancelled.
#pragma once

#include <string>

#include "model/store.h"

void RADTHRU3PT(const int* linepk, const float (*linexyz)[3], const int* nodeid,
                const float (*nodxyz)[3], const int (*elemrec)[ELEMREC_WORDS]);
void DISTPTPT(const int* linepk, const float (*linexyz)[3], const int* nodeid,
              const float (*nodxyz)[3], const int (*elemrec)[ELEMREC_WORDS]);
void DISTPTLINE(const int* linepk, const float (*linexyz)[3], const int* nodeid,
                const float (*nodxyz)[3], const int (*elemrec)[ELEMREC_WORDS]);
void DISTPTSURF(const int* linepk, const float (*linexyz)[3], const int* nodeid,
                const float (*nodxyz)[3], const int (*elemrec)[ELEMREC_WORDS]);

// The texts of the reports (without their message): the radius and centre
// (r, then the centre in F 9.3, or all three in E 9.3 when one lies outside
// -9999..99999), the distance with its absolute differences (F 12.3 between
// two points, F 9.3 from a nearest point) and the local differences.
std::string radius_text(float r, const float* centre);
std::string distance_text(const float* p, const float* q, int width);
std::string local_difference_text(const float* p, const float* q, int width);

// The point of a line nearest to a point: NEARPTLINE of
// geometry/line_commands.h.
