#include "edit/newel.h"

#include <cstring>

#include "base/messages.h"
#include "mesh/element_appenders.h"
#include "model/store.h"

void newel(const float* /*coords*/, const int* nodes, int* /*records*/, const int* work, const int& part,
           const int& count, const int& trielem) {
  const int records = (count == 4 && trielem == 1) ? 2 : 1;
  if (NELEM + records > ELEMCAP || NELEM + records > ELEM_SLOTS) {
    static const char text[] = "newel(): the number of element execeed limit";
    const int length = static_cast<int>(std::strlen(text));
    print_text_f(text, length);
    return;
  }
  int status = 0;
  ADDSHELLELEM(nodes, work[0], part, count, trielem, status);
}
