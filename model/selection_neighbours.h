// Services of other areas that the selection loops and dialogs call. The
// routines defined in model/selection_neighbours.cpp work on the model
// alone; the others are stand-ins in their owners' standins_*.cpp files
// until those are built.
#pragma once

// Graphics layer: empties the highlight structure (what the selection
// loops drew highlighted).
void reset_highlight();
// Distance from the 3-D point p to the segment a-b: the perpendicular
// distance when the projection falls inside the segment, else the distance
// to the nearer end; for a segment shorter than 1e-4 the distance to a.
float point_segment_distance(const float* p, const float* a, const float* b);
// Surface pick among the n listed surfaces (option chooses the matching);
// 0 when none qualifies.
void pick_listed_surf(int& surface, const float& x, const float& y, int& status,
                      const int& option, const int* list, const int& n);
// Point on an existing line nearest the view-plane point (x, y): line 0
// when none was found, else the line and the index of its nearest point.
void PICKLNPT(int& line, int& point, const float& x, const float& y);
// Interactive creation of a line; added 1 when a line was appended.
void MAKELINE(int& added);
