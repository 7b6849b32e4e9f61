// What the paving driver uses of the region meshers that share its working
// data (mesh/paver_work.h).
#pragma once

// Would connecting the front positions pa and pb of line j (the nodes of
// the planned connection in list(1..count)) cross the lines of the region?
// result 0: free; otherwise the code the paving driver takes as nint.
void CHKROWINTSET(const int& ns, const int& j, const int& pa, const int& pb, const int* list, const int& count,
                  int& result);

// The seam tool of the adaptive size mode at the one-segment side nc1-nc2
// of the loop n1..n2, its outer neighbours nl and nr with the unit 3-D
// vectors el, er and lengths ll, lr of their edges. It may close the
// corner (ndo 1); nback >= 1 when the caller goes on with its own cases;
// nint non-zero when a row crossing check failed; err when node creation
// failed.
void seamtool(const int& ns, int* nodes, const int& n1, const int& n2, float* u, float* v, int* type,
              const int& part, const float& size, const int& j, const int& check, int& nint, const int& nc1,
              const int& nc2, const int& nl, const float* el, const float& ll, const int& nr, const float* er,
              const float& lr, int& ndo, int& nback, int& err);

// Closes the small front line of n (at most 10) nodes nodes(1..n) with
// parameters u(1..n), v(1..n) with elements of part; nothing below three
// nodes. status above 0 when closing failed.
void CLOSELOOP(const int& ns, const int* nodes, const int& n, const int& part, const float* u, const float* v,
               const float& size, int& status);
