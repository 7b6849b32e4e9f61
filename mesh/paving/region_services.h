// What the paving driver uses of the region meshers that share its working
// data (mesh/paver_work.h).
#pragma once

// Would the row list(1..count) (node pairs, one segment per pair) laid
// across front positions pa..pb of line j (the front's last line while the
// front is rebuilt; PVPENDING holds the lines still to come) cross the
// front? result 0: free. On a crossing nothing is built: 1 the line was
// split in two at its closest node pair, -1 it was joined with the line it
// crosses (the front tables are rewritten in both cases); -10 no active
// entry lies between pa and pb, -12 / -13 a crossing with no pair to split
// or join at (front unchanged).
void CHKROWINTSET(const int& ns, const int& j, const int& pa, const int& pb, const int* list, const int& count,
                  int& result);

// The seam tool of the adaptive size mode: closes the narrow wedge at the
// tip nc1 (nc1 = nc2) or at the one-segment side nc1-nc2 of the loop
// n1..n2 of line j, its outer neighbours nl and nr with the unit 3-D
// vectors el, er from the tip towards them and the edge lengths ll, lr.
// A closed wedge leaves the front (its types 0, the tip position may take
// a new node) and raises ndo; nback 1 when the row along the wedge is too
// short and nothing was done; nint non-zero when the row crossing check
// (check 1) refused it (1 / -1: the front tables were rewritten); err
// above 0 when a node or element could not be made.
void seamtool(const int& ns, int* nodes, const int& n1, const int& n2, float* u, float* v, int* type,
              const int& part, const float& size, const int& j, const int& check, int& nint, const int& nc1,
              const int& nc2, const int& nl, const float* el, const float& ll, const int& nr, const float* er,
              const float& lr, int& ndo, int& nback, int& err);

// Closes the small front line of n nodes nodes(1..n) with parameters
// u(1..n), v(1..n) with elements of part: the line is classified (and
// seamed when it has a sharp corner); three nodes give a triangle, four a
// quad, five a triangle and a quad, six two to four quads. Nothing below
// three or above six nodes. status above 0 when closing failed.
void CLOSELOOP(const int& ns, const int* nodes, const int& n, const int& part, const float* u, const float* v,
               const float& size, int& status);
