#include "edit/standins_frame.h"

#define KV_WEAK [[gnu::weak]]

LineMeshAuxCall LINEMESHAUXCALL;

KV_WEAK void LINEMESHAUX(int* list, int& value) {
  ++LINEMESHAUXCALL.count;
  LINEMESHAUXCALL.list = list;
  LINEMESHAUXCALL.value = &value;
}
