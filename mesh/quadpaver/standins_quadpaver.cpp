#include "base/command_standins.h"
#include "mesh/quadpaver/paver_entry.h"
#include "mesh/quadpaver/paving_loop.h"

void clean_paved_mesh(PaveSurface&, NodeSlot*, int, float, ElemList&, int& status) {
  standin_command("clean_paved_mesh");
  status = 1;
}

// The closures act only on a convex corner of at most 60 degrees between
// paver-made nodes that sit on the front once; elsewhere they answer 0.
namespace {
bool once_on_front(NodeSlot* table, const ElemNode* n) {
  const FrontLink* l = table[n->slot].links;
  return n->loop_tag <= 0 && l && !l->link;
}
}  // namespace

int try_close_at_st(PaveRun& run, double, const PaveFrontSegment&, ElemNode* st, ElemNode* en, FrontLink* lst,
                    FrontLink* len, int& status) {
  status = 0;
  if (!st || !en || !lst || !len) {
    status = 1;
    return 0;
  }
  if (lst->turn != 1 || double(lst->cos) < 0.5 || lst->prev == len->next) return 0;
  if (!once_on_front(run.table, lst->prev) || !once_on_front(run.table, en)) return 0;
  standin_command("try_close_at_st");
  return 0;
}
int try_close_at_en(PaveRun& run, double, const PaveFrontSegment&, ElemNode* st, ElemNode* en, FrontLink* lst,
                    FrontLink* len, int& status) {
  status = 0;
  if (!st || !en || !lst || !len) {
    status = 1;
    return 0;
  }
  if (len->turn != 1 || double(len->cos) < 0.5 || len->next == lst->prev) return 0;
  if (!once_on_front(run.table, st) || !once_on_front(run.table, len->next)) return 0;
  standin_command("try_close_at_en");
  return 0;
}
