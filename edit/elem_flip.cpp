#include "edit/elem_flip.h"

#include <utility>

void FLIPELEM(int (*elemrec)[ELEMREC_WORDS], const int& element, const int& nnode) {
  int* w = elemrec[element];
  std::swap(w[2], w[3]);
  if (nnode == 4) std::swap(w[4], w[5]);
}
