// Stand-ins of the exchange records of the model store until they are
// built.
#include "base/command_standins.h"
#include "geometry/exchange_stream.h"
#include "translate/exchange_store.h"

int store_exch_pts(const ExchPointList* list, int part);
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
// The IGES reader hands every line over: said once a run.
int store_pt_node_list(const ListNode*, int) {
  standin_notice("store_pt_node_list");
  return 0;
}
