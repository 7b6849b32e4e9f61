// Stand-ins of the exchange records of the model store until they are
// built.
#include "base/command_standins.h"
#include "geometry/exchange_stream.h"

int add_exch_part(int* index, const char* name, int shown);
int store_exch_pts(const ExchPointList* list, int part);
int store_exch_trim_surf(const ExchTrimSurface* t, int part);
int find_exch_part(const char* name);
ExchPointList* load_line_pts(int a);

int add_exch_part(int*, const char*, int) {
  standin_command("add_exch_part");
  return -1;
}
int store_exch_pts(const ExchPointList*, int) {
  standin_command("store_exch_pts");
  return 0;
}
int store_exch_trim_surf(const ExchTrimSurface*, int) {
  standin_command("store_exch_trim_surf");
  return 0;
}
int find_exch_part(const char*) {
  standin_command("find_exch_part");
  return 0;
}
ExchPointList* load_line_pts(int) {
  standin_command("load_line_pts");
  return nullptr;
}
