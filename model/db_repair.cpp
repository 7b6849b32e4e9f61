// Model repair after loading. Every element is checked, also after one
// without nodes was found, so that no element with impossible node
// references survives a load.
#include "model/db_repair.h"

#include <cstdio>
#include <cstring>

#include "base/defaults.h"
#include "base/messages.h"
#include "analysis/analysis_setup.h"
#include "geometry/point_utils.h"
#include "model/compaction.h"
#include "geometry/lcs_table.h"
#include "model/db_tables.h"
#include "model/store.h"

int MAXPIDKEEP = 0;
void (*STD_VIEWS_HOOK)(int axis) = nullptr;

namespace {

constexpr int W_ID = 0, W_NODE = 2;
constexpr int MAX_NODE_SLOTS = ELEMREC_WORDS - W_NODE;

void delete_element(int e) {
  ELEMREC[e][W_ID] = 0;
  SETELCODE(ELCODE[e], 0, 0, 0, 0, 0, 0);
}

// A coordinate-system element becomes a local coordinate system.
void convert_csys_element(int e) {
  const int* w = ELEMREC[e];
  const int node = w[W_NODE];
  if (NLCS < 0) NLCS = 0;
  if (node < 1 || node > NNODE || NLCS >= LCS_MAX) return;
  const int k = ++NLCS;
  const int id = IDIV100(NODEID[node]);
  // A rectangular system (kind 0) in the slot's own colour; the node
  // refers to it by its index, as every node reference of the table does.
  LCSID[k] = id;
  LCSKIND[k] = 0;
  NODELCS[node] = k;
  if (LCSMAXID < id) LCSMAXID = id;
  const float* o = NODXYZ[node];
  for (int c = 0; c < 3; ++c) {
    LCSORG[k][c] = o[c];
    LCSZPT[k][c] = o[c] + static_cast<float>(w[W_NODE + 2 + c]) / 100.0f;
    LCSXPT[k][c] = o[c] + static_cast<float>(w[W_NODE + 5 + c]) / 100.0f;
  }
}

}  // namespace

int repair_model_after_load() {
  int result = 1;

  // 1. Standard views along the stroke axis when the user asked for them.
  int state = 0;
  char text[1024] = {0};
  get_default_str("view with stroke direction", 26, state, text);
  if (state > 0 && std::strncmp(text, "yes", 3) == 0 && STD_VIEWS_HOOK) STD_VIEWS_HOOK(ISTROKE);

  // 2. The count of views.
  if (NVIEW < 0) NVIEW = 0;

  // 3. The largest node ID.
  MAXNID = 0;
  for (int i = 1; i <= NNODE; ++i) {
    int id = IDIV100(NODEID[i]);
    if (id > MAXNID) MAXNID = id;
  }

  // 4. The largest element ID; coordinate-system elements of old files
  // become local coordinate systems.
  MAXEID = 0;
  int converted = 0;
  for (int e = 1; e <= NELEM; ++e) {
    if (ELEMREC[e][W_ID] > MAXEID) MAXEID = ELEMREC[e][W_ID];
    if (ELTYPE(ELCODE[e]) == ELT_CSYS) {
      convert_csys_element(e);
      ELEMREC[e][W_ID] = 0;
      ++converted;
    }
  }
  if (converted > 0) {
    char arg[16];
    std::snprintf(arg, sizeof arg, "%d", converted);
    print_msg(100088, arg);
    COMPACTEL();
  }

  // 5. The part IDs.
  MAXPID = 0;
  for (int p = 1; p <= NPART; ++p)
    if (PARTID[p] > MAXPID) MAXPID = PARTID[p];
  for (int p = 1; p <= NPART; ++p)
    if (PARTID[p] <= 0) PARTID[p] = ++MAXPID;
  if (MAXPID > MAXPIDKEEP)
    MAXPIDKEEP = MAXPID;
  else
    MAXPID = MAXPIDKEEP;

  // 6. Node references of every live element.
  for (int e = 1; e <= NELEM; ++e) {
    const int id = ELEMREC[e][W_ID];
    if (id <= 0) continue;
    const int n = ELNNODE(ELCODE[e]);
    char arg[32];
    if (n <= 0) {
      ring_bell();
      std::snprintf(arg, sizeof arg, "%d", id);
      print_msg(100036, arg);
      delete_element(e);
      result = 0;
      continue;
    }
    bool bad = n > MAX_NODE_SLOTS;
    for (int k = 0; !bad && k < n; ++k) {
      const int node = ELEMREC[e][W_NODE + k];
      bad = node < 1 || node > NNODE;
    }
    if (bad) {
      const int part = ELPART(ELCODE[e]);
      char name[PARTNAME_LEN + 1] = "        ";
      if (part >= 1 && part <= PART_SLOTS) std::memcpy(name, PARTNAME[part], PARTNAME_LEN);
      name[PARTNAME_LEN] = 0;
      ring_bell();
      std::snprintf(arg, sizeof arg, "%d,%s", id, name);
      print_msg(100037, arg);
      ring_bell();
      delete_element(e);
    }
  }

  // 7. The view window in the graphics window's proportions.
  match_view_aspect();
  return result;
}
