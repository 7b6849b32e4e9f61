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
// The sides are labelled with their numbers while the counts are asked.
// With USECONPTS 1 the picked nodes and edge points within 0.5 of a side
// become its boundary nodes (SIDEFIXEDNODES), and the loop closes on a
// picked node that ends the last side.
void SIDEBDYNODES(const int& s, int& sides, int* counts, int& status);

// A picked node (ref > 0, its index) or picked point (ref -k - 1 for the
// k-th from 0) fixed on a side, at arc position `arc`: the point index from
// the side's first point plus the fraction along the next segment.
struct SideFixed {
  int ref;
  float arc;
};

// Divides side a..b of surface s (the current surface; points, u, v 1-based) with its nfixed
// fixed points (by arc) into about n elements of spacing h, the fixed
// points becoming boundary nodes: a node handed over by the previous side
// (carried, cleared on return) starts it; a picked node within h / 8 of the
// side's start starts it too; one within h / 8 of its end ends it (ending,
// left for the next side) and a picked point that close is dropped. Pieces
// between the fixed points get max(1, length / h) elements, then made to
// add up to n (short pieces joined first when there are more pieces than
// n). The entries go after entries into BNODE, BNODEU, BNODEV; used: the
// elements placed; status above 0 from ADDNODE.
void SIDEFIXEDNODES(const int& s, const float (*pts)[3], const float* u, const float* v, const int& a, const int& b,
                    const SideFixed* fixed, const int& nfixed, const float& h, const int& n, int& entries,
                    int& carried, int& ending, int& used, int& status);

// The counts the user gave for `sides` sides made whole: with four sides a
// missing N3 takes N1 and a missing N4 takes N2. false when a count is
// still below 1.
bool complete_side_counts(int sides, int* counts);

// The samples of the parameter search along a side of `points` points
// meshed with n elements: 30 up to 3 points per element, 22 for 4 or 5,
// 15 from 6.
int side_search_samples(int points, int n);
