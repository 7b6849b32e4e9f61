// Stand-ins of the model store of exchange records until it is built: an
// import that reaches them says so once and stores nothing.
#include "base/command_standins.h"
#include "translate/exchange_store.h"

int add_exch_part(int*, const char*, int) {
  standin_notice("add_exch_part");
  return -1;
}
int find_exch_part(const char*) { return 0; }
int store_pt_node_list(const ListNode*, int) {
  standin_notice("store_pt_node_list");
  return 0;
}
int store_exch_trim_surf(const ExchTrimSurface*, int) {
  standin_notice("store_exch_trim_surf");
  return 0;
}
