// What the paver does when a new row node crosses a line of the front.
#pragma once

// The row ran into its own line: the crossing node nod (at chain entry
// nlap, or created but not entered) is merged with the nearer end of the
// crossed segment nep..nep+1 of the node chain nrow(1..mp), or a gap of
// three segments is closed with a quad or a triangle; the pinched chain
// becomes one or two new lines written from the current new line's start
// (nlnew finished lines), with their nesting codes; an outer line takes
// over the inner front lines (incl -10) that now lie inside it.
void intersect(const int& ns, int* nrow, const int& mp, int& nlap, int& nod, const int& nep, int* ncnod, float* ncu,
               float* ncv, int* lt2, int& nlnew, const int& part, int& nb2, int* inc, int* inc2, int& nouter,
               const int& j, const int* nodes, const float* fu, const float* fv, const int* lt, const int& nl);

// The row ran into another line (iflg 3: new line ibln of the new front;
// 4: front line ibln) at its segment nep..nep+1: the crossing node and the
// nearer end of that segment are merged, the two lines are zipped on
// either side where they run within 30 degrees and close, and the chain
// and the crossed line become one new line that runs round both, joined
// at the meeting node. An outer line passes its inner lines on to the new
// front. size is the element size.
void JOINROW(const int& ns, int* nrow, int& mp, int& nlap, int& nod, const int& iflg, const int& ibln, const int& nep,
             int* ncnod, float* ncu, float* ncv, int* lt2, int& nlnew, const int& part, const float& size, int& nb2,
             const int* inc, int* inc2, int& nouter, const int& j, const int* nodes, const float* fu, const float* fv,
             const int* lt, const int& nl);
