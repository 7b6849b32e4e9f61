// The node index file of the NASTRAN export: the direct-access map from
// node ID to store index, written afresh from the node table.
#include "base/messages.h"
#include "edit/import_conversion.h"
#include "model/id_lookup.h"
#include "model/store.h"

void WRITENODEINDEX(const int&, int& status) {
  if (NNODE < 1) {
    ring_bell();
    print_msg(100484, "");
    return;
  }
  const int kind = 1;
  int st = 0;
  open_id_map(kind, st);
  if (st != 0) {
    status = -1;
    return;
  }
  int count = 0;
  write_id_map(kind, count, st);
  close_id_map(kind, false);
  status = st == 0 ? 1 : -1;
}
