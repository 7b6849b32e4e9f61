// The side-count boundary of the paving mesh driver: the user gives the
// number of elements on each side of one surface, and the boundary nodes
// are placed at equal arc length along each side.
#pragma once

// The sides of surface s (edges of its outer loop longer than 0.5): sides
// 0 when it has holes, more than 15 edges, an edge off the outer loop, or
// fewer than 2 or more than 6 sides. Otherwise the counts are asked ("NO.
// OF ELEMENTS", one field per side; with four sides N3 below 1 takes N1
// and N4 below 1 takes N2), the nodes placed into BNODE, BNODEU, BNODEV as
// one loop closed by its first node (its end in IWORK(1)), counts(1..sides)
// the counts used and CURMSIZE the mean of the sides' spacings. status 0;
// 2 or 3 when the dialog was cancelled; above 0 the status of ADDNODE.
void SIDEBDYNODES(const int& s, int& sides, int* counts, int& status);

// The counts the user gave for `sides` sides made whole: with four sides a
// missing N3 takes N1 and a missing N4 takes N2. false when a count is
// still below 1.
bool complete_side_counts(int sides, int* counts);

// The samples of the parameter search along a side of `points` points
// meshed with n elements: 30 up to 3 points per element, 22 for 4 or 5,
// 15 from 6.
int side_search_samples(int points, int n);
