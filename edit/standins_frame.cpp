#include "edit/standins_frame.h"


LineMeshAuxCall LINEMESHAUXCALL;

void LINEMESHAUX(int* list, int& value) {
  ++LINEMESHAUXCALL.count;
  LINEMESHAUXCALL.list = list;
  LINEMESHAUXCALL.value = &value;
}
