#include "edit/standins_frame.h"

#include "app/command_standins.h"

void kernel_not_available(const char* kernel) { standin_command(kernel); }


LineMeshAuxCall LINEMESHAUXCALL;

void LINEMESHAUX(int* list, int& value) {
  ++LINEMESHAUXCALL.count;
  LINEMESHAUXCALL.list = list;
  LINEMESHAUXCALL.value = &value;
}
