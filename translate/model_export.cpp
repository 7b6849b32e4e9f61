// The binary model export.
#include "translate/model_export.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/messages.h"
#include "base/questions.h"
#include "edit/case_table.h"
#include "edit/vector_sets.h"
#include "model/dbfile.h"
#include "model/kernel_units.h"
#include "model/set_records.h"
#include "model/store.h"
#include "translate/file_prompts.h"

namespace {

struct ElemRecord {
  int id, type, part, nnode;
  int slots[8];
  float vec[3];
};
static_assert(sizeof(ElemRecord) == 60);

struct NodeRecord {
  int id;
  float x, y, z;
  int aux;
};

}  // namespace

int write_bin_model(int unit, bool shown_only) {
  // New node and element numbers (0 = not written).
  std::vector<int> node_no(static_cast<std::size_t>(NNODE) + 1, 0);
  int kept_nodes = 0;
  for (int k = 1; k <= NNODE; ++k)
    if (!shown_only || IMOD100(NODEID[k]) != 10) node_no[static_cast<std::size_t>(k)] = ++kept_nodes;
  if (kept_nodes == 0 && shown_only) return 0;
  std::vector<int> part_no(static_cast<std::size_t>(NPART) + 1, 0);
  std::string names;
  std::vector<int> ids;
  for (int p = 1; p <= NPART; ++p) {
    if (shown_only && PARTON[p] == 0) continue;
    names.append(PARTNAME[p], PARTNAME_LEN);
    ids.push_back(PARTID[p]);
    part_no[static_cast<std::size_t>(p)] = static_cast<int>(ids.size());
  }
  bool ok = unit_rewind(unit) == 0;
  auto rec = [&](const void* data, std::size_t bytes) {
    if (ok) ok = unit_write(unit, data, bytes) == 0;
  };
  rec("VERSION 56", 10);
  const int counts[2] = {static_cast<int>(ids.size()), shown_only ? kept_nodes : NNODE};
  rec(counts, sizeof counts);
  rec(names.data(), names.size());
  rec(ids.data(), ids.size() * sizeof(int));
  for (int k = 1; k <= NNODE; ++k) {
    if (node_no[static_cast<std::size_t>(k)] == 0) continue;
    NodeRecord n{IDIV100(NODEID[k]), NODXYZ[k][0], NODXYZ[k][1], NODXYZ[k][2], 0};
    rec(&n, sizeof n);
  }
  std::vector<int> elem_no(static_cast<std::size_t>(NELEM) + 1, 0);
  int kept_elems = 0;
  for (int e = 1; e <= NELEM; ++e) {
    const int part = ELPART(ELCODE[e]);
    if (part < 1 || part > NPART || ELEMREC[e][0] < 1) continue;
    if (shown_only && PARTON[part] != 1) continue;
    elem_no[static_cast<std::size_t>(e)] = ++kept_elems;
    ElemRecord r{};
    r.id = ELEMREC[e][0];
    r.type = ELTYPE(ELCODE[e]);
    r.part = shown_only ? part_no[static_cast<std::size_t>(part)] : part;
    r.nnode = ELNNODE(ELCODE[e]);
    for (int s = 0; s < 8; ++s) r.slots[s] = ELEMREC[e][2 + s];
    auto renumber = [&](int& slot) {
      if (slot >= 1 && slot <= NNODE) slot = node_no[static_cast<std::size_t>(slot)];
    };
    if (shown_only) {
      for (int s = 0; s < r.nnode && s < 8; ++s) renumber(r.slots[s]);
      if (r.type == 1 && r.slots[3] != 0) renumber(r.slots[3]);  // orientation node
    }
    if (r.type == 1 && ELEMREC[e][5] == 0)
      for (int c = 0; c < 3; ++c) r.vec[c] = static_cast<float>(ELEMREC[e][7 + c]) / 1000.0f;
    rec(&r, sizeof r);
  }
  const ElemRecord end{};
  rec(&end, sizeof end);
  const int ncase = NLCASE;
  rec(&ncase, sizeof ncase);
  if (ncase > 0) {
    std::vector<int> cols;
    for (int c = 0; c < 3; ++c) cols.insert(cols.end(), LCASECOL[c], LCASECOL[c] + ncase);
    rec(cols.data(), cols.size() * sizeof(int));
  }
  // Constraint sets.
  const int nwritten = shown_only ? kept_nodes : NNODE;
  const int spc_counts[2] = {NSPCSET, nwritten};
  rec(spc_counts, sizeof spc_counts);
  if (NSPCSET > 0) rec(&SPCSETID[1], static_cast<std::size_t>(NSPCSET) * sizeof(int));
  if (NSPCSET > 0) {
    unit_rewind(LUNBCN);
    std::vector<int> codes(static_cast<std::size_t>(NNODE) + 1, 0), moved(static_cast<std::size_t>(nwritten) + 1, 0);
    for (int s = 1; s <= NSPCSET && ok; ++s) {
      int st = 0;
      RDINTREC(codes.data(), SPCSETCNT[s], LUNBCN, st);
      std::fill(moved.begin(), moved.end(), 0);
      for (int k = 1; k <= NNODE; ++k)
        if (node_no[static_cast<std::size_t>(k)]) moved[static_cast<std::size_t>(node_no[static_cast<std::size_t>(k)])] = codes[static_cast<std::size_t>(k)];
      if (nwritten > 0) {
        WRINTREC(moved.data(), nwritten, unit, st);
        ok = ok && st == 1;
      }
    }
  }
  // Load sets: a nodal entry's value goes to the component of its degree
  // of freedom, an element entry's value to the element.
  const int nload = NLOADSET;
  rec(&nload, sizeof nload);
  if (nload > 0) {
    std::vector<int> lids;
    for (int s = 1; s <= nload; ++s) lids.push_back(LOADSETID[s]);
    rec(lids.data(), lids.size() * sizeof(int));
    unit_rewind(LUNLOD);
    const std::size_t rows = static_cast<std::size_t>(std::max(NNODE, NELEM)) + 1;
    std::vector<float> in(3 * rows, 0.0f);
    std::vector<float> trans(3 * (static_cast<std::size_t>(NNODE) + 1)), rot(3 * (static_cast<std::size_t>(NNODE) + 1));
    std::vector<float> evals(static_cast<std::size_t>(NELEM) + 1);
    for (int s = 1; s <= nload && ok; ++s) {
      std::fill(in.begin(), in.end(), 0.0f);
      int kind = LOADSETAUX[s], st = 1;
      if (LOADSETCNT[s] > 0) RDVECSET(reinterpret_cast<float(*)[3]>(in.data()), LOADSETCNT[s], kind, LUNLOD, st);
      std::fill(trans.begin(), trans.end(), 0.0f);
      std::fill(rot.begin(), rot.end(), 0.0f);
      std::fill(evals.begin(), evals.end(), 0.0f);
      int nn = 0, ne = 0;
      if (kind == 1) {
        for (int k = 1; k <= NNODE; ++k) {
          const int to = node_no[static_cast<std::size_t>(k)];
          // A nodal entry: degree of freedom, curve, value.
          const float* v = &in[3 * static_cast<std::size_t>(k)];
          const int dof = static_cast<int>(v[0]);
          if (to == 0 || dof < 1 || dof > 6 || v[2] == 0) continue;
          float* dst = dof <= 3 ? &trans[3 * static_cast<std::size_t>(to)] : &rot[3 * static_cast<std::size_t>(to)];
          dst[(dof - 1) % 3] = v[2];
          ++nn;
        }
      } else {
        for (int e = 1; e <= NELEM; ++e) {
          const int to = elem_no[static_cast<std::size_t>(e)];
          // An element entry: curve, value, second value.
          const float value = in[3 * static_cast<std::size_t>(e) + 1];
          if (to == 0 || value == 0) continue;
          evals[static_cast<std::size_t>(to)] = value;
          ++ne;
        }
      }
      const int c[2] = {nn, ne};
      rec(c, sizeof c);
      // WRVELSET walks the model's node and element counts: give it the
      // written numbering for the call.
      const int keep_nn = NNODE, keep_ne = NELEM;
      NNODE = nwritten;
      NELEM = kept_elems;
      int wn = nn, we = ne;
      WRVELSET(reinterpret_cast<float(*)[3]>(trans.data()), reinterpret_cast<float(*)[3]>(rot.data()), wn,
               evals.data(), we, unit, st);
      NNODE = keep_nn;
      NELEM = keep_ne;
      ok = ok && st == 1;
    }
  }
  return ok ? 1 : -1;
}

void WRITEBINMODEL() {
  // The prompt checks the name and asks before an existing file is
  // replaced; the records then go through the kernel's unit.
  int mode = 2;
  FEFILEOPEN(LUNTEM, mode);
  if (mode != 1) return;
  const std::string path = trans_channel_path(LUNTEM);
  trans_channel_close(LUNTEM);
  int answer = 0;
  char text[1] = {' '};
  ask_yes_no_msg_f(104160, answer, text, 1);
  if (unit_open(LUNTEM, path.c_str()) != 0) {
    ring_bell();
    print_msg(100503, path.c_str());
    return;
  }
  const int r = write_bin_model(LUNTEM, answer == 1);
  unit_close(LUNTEM, false);
  if (r == 0) {
    ring_bell();
    print_msg(103266, "");
  } else if (r < 0) {
    ring_bell();
    print_msg(100503, path.c_str());
  }
  print_msg(103267, "");
}
