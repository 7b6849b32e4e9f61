// The flat binder around a centre point and the trim of a part's shell
// mesh by a closed outline seen from above.
#pragma once

// Four flat four-sided surfaces in the part "C_BINDER" (found, or added as
// a shown binder part) around the centre of the pick record, at the height
// of its reference node less the height offset, each spanned by two arm
// points moved away from the centre by the margin. A margin below 0 takes
// half the view window's smaller side and is written back. Refused (bell,
// message 102790) when the reference node is not a node of the model.
void BINDERSURFS(float& margin);

// The live shells of the part inside the outline of n points (x, y used)
// go to the part "TRIMOUTB" (added hidden when missing); those it crosses
// are cut along it first. Fewer than three distinct points, or all on one
// line, change nothing.
void TRIMOUTLINE(const int& part, const int& n, const float (*points)[3]);

// The side of the point (x, y) against the closed polyline (its last point
// repeating its first): true inside, also within 0.01 of a segment.
bool inside_outline(double x, double y, const double* ox, const double* oy, int n);
