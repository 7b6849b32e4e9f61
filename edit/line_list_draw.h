// Drawing of a list of lines, each labelled with its place in the list.
#pragma once

// Draws every line of list(1..count) whose entry is positive, labelled with
// its place in the list, in its part's colour, into the open structure.
void DRAWLINELIST(const int* linepk, const float (*linexyz)[3], const int* list, const int& count);
