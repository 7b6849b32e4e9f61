#include "edit/node_compaction.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <unistd.h>
#include <vector>

#include "base/menus.h"
#include "base/busy.h"
#include "base/view.h"
#include "edit/edit_kernel_hooks.h"
#include "edit/kernel_messages.h"
#include "edit/kernel_neighbours.h"
#include "edit/vector_sets.h"
#include "graphics/graphics.h"
#include "model/compaction.h"
#include "model/kernel_units.h"
#include "model/model_files.h"
#include "model/record_blocks.h"
#include "model/set_records.h"

int NDABORT = 0;
int NDPURGEFAIL = 0;

namespace {

constexpr int MSG_SET_FILE_FAILED = 129005;  // "%V could not be rewritten; no node was deleted."
constexpr int MSG_SET_FILE_CUT = 129007;     // "%V could not be read to its end; ..."
constexpr int MSG_ID_TOO_LARGE = 129006;
constexpr int MSG_OUT_OF_MEMORY = 129001;
constexpr int VELOCITY_UNIT = 4;
constexpr int MAX_NODE_ID = (INT_MAX - 99) / 100;

int clamp(int v, int hi) { return v < 0 ? 0 : (v > hi ? hi : v); }

// Node-indexed rows of three reals in one half of WORK6M: row i (1-based)
// starts at word 3 (i - 1) of the half.
float (*half_rows(int h))[3] {
  return reinterpret_cast<float (*)[3]>(reinterpret_cast<float*>(WORK6MH[h]) - 3);
}

// Moves the node-indexed entries of an array to their new places: entry
// m(i) takes entry i, and the old place is cleared when the node moved.
template <typename Row>
void move_rows(Row* rows, const std::vector<int>& map, int old_n) {
  for (int i = 1; i <= old_n; ++i) {
    int to = map[i];
    if (to == 0) {
      std::memset(&rows[i], 0, sizeof(Row));
      continue;
    }
    if (to != i) {
      std::memcpy(&rows[to], &rows[i], sizeof(Row));
      std::memset(&rows[i], 0, sizeof(Row));
    }
  }
}

// NNODE set for a stretch of work and set back afterwards.
struct NodeCountScope {
  int saved;
  explicit NodeCountScope(int n) : saved(NNODE) { NNODE = n; }
  ~NodeCountScope() { NNODE = saved; }
};

std::string scratch(const char* name) {
  char path[1024];
  kernel_file_name(name, path);
  return path;
}

// The set rewrite: every set goes through the copy file first with remapped
// indices; only when all of them arrived there are they copied back. A
// write failure leaves every set file as it was. A set file that cannot be
// read to its end ends only its own loop: the sets read before the error
// are rewritten, the ones from there on are left empty (their indices could
// not be brought up to date), and the file is named in cut().
class SetRewrite {
 public:
  SetRewrite(const std::vector<int>& map, int old_n, int kept)
      : map_(map), old_n_(old_n), kept_(kept) {}

  bool needed() const {
    return NSPCSET > 0 || NLOADSET > 0 || VELFLAG == 1 || NNSETDEF > 0 || NTEMPSET > 0;
  }

  // Writes every set to the copy unit; false (with the failing file in
  // failed_) when a set could not be read or written.
  bool stage() {
    unit_rewind(LUNTEM);
    return stage_spc() && stage_loads() && stage_velocity() && stage_node_sets() &&
           stage_temperatures();
  }

  // Copies the staged sets back to their files and updates the set tables.
  bool commit() {
    unit_rewind(LUNTEM);
    return commit_spc() && commit_loads() && commit_velocity() && commit_node_sets() &&
           commit_temperatures();
  }

  const std::string& failed() const { return failed_; }
  const std::vector<std::string>& cut() const { return cut_; }

 private:
  static std::string unit_name(int unit) {
    std::string name = unit_path(unit);
    return name.empty() ? "unit " + std::to_string(unit) : name;
  }
  bool fail(int unit) {
    failed_ = unit_name(unit);
    return false;
  }
  // A read error in a set file: its loop ends, the run goes on.
  bool cut_at(int unit) {
    cut_.push_back(unit_name(unit));
    return true;
  }

  bool stage_spc() {
    if (NSPCSET <= 0) return true;
    const int nset = clamp(NSPCSET, SPCSET_MAX);
    spc_read_ = nset;
    if (unit_rewind(LUNBCN) != 0) return fail(LUNBCN);
    for (int k = 1; k <= nset; ++k) {
      int st = 1;
      if (SPCSETCNT[k] >= 1) {
        NodeCountScope scope(old_n_);
        RDINTREC(IWORK, SPCSETCNT[k], LUNBCN, st);
        if (st != 1) {
          spc_read_ = k - 1;
          return cut_at(LUNBCN);
        }
      } else {
        std::memset(IWORK + 1, 0, sizeof(int) * std::size_t(old_n_));
      }
      move_rows(IWORK, map_, old_n_);
      if (kept_ >= 1) {
        WRINTREC(IWORK, kept_, LUNTEM, st);
        if (st != 1) return fail(LUNTEM);
      }
    }
    return true;
  }

  bool commit_spc() {
    if (NSPCSET <= 0) return true;
    const int nset = clamp(NSPCSET, SPCSET_MAX);
    if (unit_rewind(LUNBCN) != 0 || unit_truncate_at(LUNBCN, 0) != 0) return fail(LUNBCN);
    for (int k = 1; k <= nset; ++k) {
      SPCSETCNT[k] = k <= spc_read_ ? kept_ : 0;
      if (SPCSETCNT[k] < 1) continue;
      int st = 1;
      RDINTREC(IWORK, kept_, LUNTEM, st);
      if (st != 1) return fail(LUNTEM);
      WRINTREC(IWORK, kept_, LUNBCN, st);
      if (st != 1) return fail(LUNBCN);
    }
    return true;
  }

  bool stage_loads() {
    if (NLOADSET <= 0) return true;
    const int nset = clamp(NLOADSET, VSET_SLOTS);
    new_count_.assign(std::size_t(nset) + 1, 0);
    if (unit_rewind(LUNLOD) != 0) return fail(LUNLOD);
    float(*rows)[3] = half_rows(0);
    for (int k = 1; k <= nset; ++k) {
      if (LOADSETCNT[k] < 1) continue;  // an empty set has no records
      int kind = 0, st = 0;
      {
        NodeCountScope scope(old_n_);
        RDVECSET(rows, LOADSETCNT[k], kind, LUNLOD, st);
      }
      if (st != 1) return cut_at(LUNLOD);  // this set and the later ones end empty
      int count = LOADSETCNT[k];
      if (kind == 1) {
        move_rows(rows, map_, old_n_);
        NodeCountScope scope(kept_);
        WRVECSET(rows, count, kind, LUNTEM, st);
      } else {
        WRVECSET(rows, count, kind, LUNTEM, st);
      }
      if (st != 1) return fail(LUNTEM);
      new_count_[std::size_t(k)] = count;
    }
    return true;
  }

  bool commit_loads() {
    if (NLOADSET <= 0) return true;
    const int nset = clamp(NLOADSET, VSET_SLOTS);
    // Drop the sets that lost every entry; the others keep their order.
    int n = 0;
    for (int k = 1; k <= nset; ++k) {
      if (new_count_[std::size_t(k)] < 1) continue;
      ++n;
      VSETTAB[n][0] = new_count_[std::size_t(k)];
      VSETTAB[n][1] = VSETTAB[k][1];
      VSETTAB[n][2] = VSETTAB[k][2];
    }
    for (int k = n + 1; k <= nset; ++k) VSETTAB[k][0] = VSETTAB[k][1] = VSETTAB[k][2] = 0;
    NLOADSET = n;
    if (unit_rewind(LUNLOD) != 0 || unit_truncate_at(LUNLOD, 0) != 0) return fail(LUNLOD);
    float(*rows)[3] = half_rows(0);
    NodeCountScope scope(kept_);
    for (int k = 1; k <= n; ++k) {
      int kind = 0, st = 0, count = LOADSETCNT[k];
      RDVECSET(rows, count, kind, LUNTEM, st);
      if (st != 1) return fail(LUNTEM);
      WRVECSET(rows, count, kind, LUNLOD, st);
      if (st != 1) return fail(LUNLOD);
    }
    return true;
  }

  bool open_velocity() {
    std::string inv = scratch("kestrova.inv");
    if (unit_open(VELOCITY_UNIT, inv.c_str()) != 0) return fail(VELOCITY_UNIT);
    return unit_rewind(VELOCITY_UNIT) == 0 || fail(VELOCITY_UNIT);
  }

  bool stage_velocity() {
    if (VELFLAG != 1) return true;
    if (!open_velocity()) return false;
    float(*trans)[3] = half_rows(0);
    float(*rot)[3] = half_rows(1);
    const int ne = clamp(NELEM, ELEM_SLOTS);
    try {
      elem_values_.assign(std::size_t(ne) + 1, 0.0f);
    } catch (const std::bad_alloc&) {
      return fail(VELOCITY_UNIT);
    }
    float scale = 1.0f;
    int st = 0;
    {
      NodeCountScope scope(old_n_);
      RDVELSET(trans, rot, NVELNOD, elem_values_.data(), NVELELM, VELOCITY_UNIT, scale, st);
    }
    if (st != 1 && (NVELNOD >= 1 || NVELELM >= 1)) {
      vel_nodes_ = vel_elems_ = 0;
      return cut_at(VELOCITY_UNIT);
    }
    move_rows(trans, map_, old_n_);
    move_rows(rot, map_, old_n_);
    NodeCountScope scope(kept_);
    int nodes = 1, elems = NVELELM >= 1 ? 1 : 0;
    WRVELSET(trans, rot, nodes, elem_values_.data(), elems, LUNTEM, st);
    if (st != 1) return fail(LUNTEM);
    vel_nodes_ = nodes;
    vel_elems_ = elems;
    return true;
  }

  bool commit_velocity() {
    if (VELFLAG != 1) return true;
    if (!open_velocity() || unit_truncate_at(VELOCITY_UNIT, 0) != 0) return fail(VELOCITY_UNIT);
    float(*trans)[3] = half_rows(0);
    float(*rot)[3] = half_rows(1);
    NodeCountScope scope(kept_);
    float scale = 1.0f;
    int st = 1;
    if (vel_nodes_ >= 1 || vel_elems_ >= 1) {
      RDVELSET(trans, rot, vel_nodes_, elem_values_.data(), vel_elems_, LUNTEM, scale, st);
      if (st != 1) return fail(LUNTEM);
      int nodes = vel_nodes_ >= 1 ? 1 : 0, elems = vel_elems_ >= 1 ? 1 : 0;
      WRVELSET(trans, rot, nodes, elem_values_.data(), elems, VELOCITY_UNIT, st);
      if (st != 1) return fail(VELOCITY_UNIT);
    }
    NVELNOD = vel_nodes_;
    NVELELM = vel_elems_;
    unit_close(VELOCITY_UNIT, false);
    return true;
  }

  bool stage_node_sets() {
    if (NNSETDEF <= 0) return true;
    std::string nst = scratch("kestrova.nst");
    if (unit_open(LUNNST, nst.c_str()) != 0 || unit_rewind(LUNNST) != 0) return fail(LUNNST);
    const int nslot = clamp(NNSET, NODESET_MAX);
    node_read_ = nslot;
    for (int i = 1; i <= nslot; ++i) {
      int head[2];
      int n = 0;
      if (read_exact_record(LUNNST, head, sizeof head) != BLK_READ_OK || (n = head[1]) < 0 ||
          n > IWORK_SLOTS ||
          (n > 0 && read_exact_record(LUNNST, &IWORK[1], sizeof(int) * std::size_t(n)) != 0)) {
        // The slots from here on are not copied back: the file ends there.
        node_read_ = i - 1;
        cut_at(LUNNST);
        break;
      }
      if (NSETID[i] > 0 && n > 0) {
        int m = 0;
        for (int j = 1; j <= n; ++j) {
          int node = IWORK[j];
          int to = node >= 1 && node <= old_n_ ? map_[std::size_t(node)] : 0;
          if (to > 0) IWORK[++m] = to;
        }
        n = m;
        head[1] = n;
      }
      if (unit_write(LUNTEM, head, sizeof head) != 0) return fail(LUNTEM);
      if (n > 0 && unit_write(LUNTEM, &IWORK[1], sizeof(int) * std::size_t(n)) != 0)
        return fail(LUNTEM);
    }
    return unit_flush(LUNTEM) == 0 || fail(LUNTEM);
  }

  bool commit_node_sets() {
    if (NNSETDEF <= 0) return true;
    if (unit_rewind(LUNNST) != 0 || unit_truncate_at(LUNNST, 0) != 0) return fail(LUNNST);
    for (int i = 1; i <= node_read_; ++i) {
      int head[2];
      if (read_exact_record(LUNTEM, head, sizeof head) != 0) return fail(LUNTEM);
      int n = head[1];
      if (n < 0 || n > IWORK_SLOTS) return fail(LUNTEM);
      if (n > 0 && read_exact_record(LUNTEM, &IWORK[1], sizeof(int) * std::size_t(n)) != 0)
        return fail(LUNTEM);
      if (unit_write(LUNNST, head, sizeof head) != 0) return fail(LUNNST);
      if (n > 0 && unit_write(LUNNST, &IWORK[1], sizeof(int) * std::size_t(n)) != 0)
        return fail(LUNNST);
    }
    if (unit_flush(LUNNST) != 0) return fail(LUNNST);
    unit_close(LUNNST, false);
    return true;
  }

  bool stage_temperatures() {
    if (NTEMPSET <= 0) return true;
    const int nset = clamp(NTEMPSET, TEMPSET_MAX);
    temp_read_ = nset;
    if (unit_rewind(LUNBIT) != 0) return fail(LUNBIT);
    int* second = WORK6MH[0];
    for (int k = 1; k <= nset; ++k) {
      int st = 1;
      if (TEMPSETCNT[k] >= 1) {
        NodeCountScope scope(old_n_);
        RD2INTREC(IWORK, second, TEMPSETCNT[k], LUNBIT, st);
        if (st != 1) {
          temp_read_ = k - 1;
          return cut_at(LUNBIT);
        }
      } else {
        std::memset(IWORK + 1, 0, sizeof(int) * std::size_t(old_n_));
        std::memset(second + 1, 0, sizeof(int) * std::size_t(old_n_));
      }
      move_rows(IWORK, map_, old_n_);
      move_rows(second, map_, old_n_);
      if (kept_ >= 1) {
        WR2INTREC(IWORK, second, kept_, LUNTEM, st);
        if (st != 1) return fail(LUNTEM);
      }
    }
    return true;
  }

  bool commit_temperatures() {
    if (NTEMPSET <= 0) return true;
    const int nset = clamp(NTEMPSET, TEMPSET_MAX);
    if (unit_rewind(LUNBIT) != 0 || unit_truncate_at(LUNBIT, 0) != 0) return fail(LUNBIT);
    int* second = WORK6MH[0];
    NTEMPSET = 0;
    for (int k = 1; k <= temp_read_ && k <= nset; ++k) {
      if (kept_ < 1) continue;
      int st = 1;
      RD2INTREC(IWORK, second, kept_, LUNTEM, st);
      if (st != 1) return fail(LUNTEM);
      WR2INTREC(IWORK, second, kept_, LUNBIT, st);
      if (st != 1) return fail(LUNBIT);
      ++NTEMPSET;
      TEMPSETCNT[NTEMPSET] = kept_;
    }
    return true;
  }

  const std::vector<int>& map_;
  int old_n_, kept_;
  std::vector<int> new_count_;
  std::vector<float> elem_values_;
  int vel_nodes_ = 0;
  int vel_elems_ = 0;
  int spc_read_ = 0, node_read_ = 0, temp_read_ = 0;  // sets read before a read error
  std::string failed_;
  std::vector<std::string> cut_;
};

void report_set_failure(const std::string& file) {
  NDPURGEFAIL = 1;
  kernel_bell();
  kernel_msg(MSG_SET_FILE_FAILED, file.c_str());
}

// Selection mode of the menu: 0 all unreferenced nodes, 1 the selected
// nodes (in IWORK[1..count]), -1 stop.
int ask_mode(int& count) {
  count = 0;
  if (IPICKST[0] == -1) return 0;
  kernel_msg(102640);
  int answer = 1;
  IPICKST[1] = IPICKST[2] = 0;
  const int menu = 20029;
  draw_menu_f(menu, answer);
  IPICKST[1] = IPICKST[2] = 1;
  if (answer == -1 || answer == -3) {
    NDABORT = 1;
    return -1;
  }
  if (answer == -2 || answer == 1) return 0;
  if (answer == 2) {
    begin_highlight();
    IHILITE = 1;
    SELNODES(count, &IWORK[1]);
    end_highlight();
    IHILITE = 0;
    if (count > 0) return 1;
  }
  redraw_graphics();
  return -1;
}

}  // namespace

void PURGENODES(int*, float (*)[3], int* nodeid, float (*nodxyz)[3], int (*elemrec)[10]) {
  NDABORT = 0;
  NDPURGEFAIL = 0;
  if (NNODE < 1) {
    kernel_bell();
    kernel_msg(100484);
    return;
  }
  int nsel = 0;
  const int mode = ask_mode(nsel);
  if (mode < 0) return;
  nsel = clamp(nsel, IWORK_SLOTS);

  const int old_n = clamp(NNODE, NODE_SLOTS);
  std::vector<int> map;
  try {
    map.assign(std::size_t(old_n) + 1, 0);
  } catch (const std::bad_alloc&) {
    NDPURGEFAIL = 1;
    kernel_msg(MSG_OUT_OF_MEMORY, "PURGENODES");
    return;
  }
  set_busy_lamp();

  // Marks: 0 delete, 1 used by an element, 9 unused but kept.
  const int unmarked = mode == 1 ? 9 : 0;
  for (int i = 1; i <= old_n; ++i) map[std::size_t(i)] = unmarked;
  const int ne = clamp(NELEM, ELEM_SLOTS);
  for (int e = 1; e <= ne; ++e) {
    const int* rec = elemrec[e];
    if (rec[0] <= 0) continue;
    int n = ELNNODE(ELCODE[e]);
    if (n > 8) n = 8;
    for (int k = 0; k < n; ++k) {
      int node = rec[2 + k];
      if (node >= 1 && node <= old_n) map[std::size_t(node)] = 1;
    }
    int type = ELTYPE(ELCODE[e]);
    if ((type == ELT_BEAM || type == ELT_BAR) && rec[5] >= 1 && rec[5] <= old_n)
      map[std::size_t(rec[5])] = 1;
  }
  if (mode == 1) {
    for (int s = 1; s <= nsel; ++s) {
      int node = IWORK[s];
      if (node < 1 || node > old_n) continue;
      if (map[std::size_t(node)] == 1) {
        char text[61];
        std::snprintf(text, sizeof text, "%8d", IDIV100(nodeid[node]));
        kernel_msg(102642, text);
      } else {
        map[std::size_t(node)] = 0;
      }
    }
  }

  // Old-to-new map (0 = deleted).
  int kept = 0;
  for (int i = 1; i <= old_n; ++i) map[std::size_t(i)] = map[std::size_t(i)] != 0 ? ++kept : 0;
  const int ndel = old_n - kept;
  if (ndel < 1) {
    kernel_msg(102512);
  } else {
    char text[34];
    std::snprintf(text, sizeof text, "%6d", ndel);
    kernel_msg(102644, text);
  }

  // The sets first, through the copy file: a set file that fails stops the
  // whole run before anything of the model has changed.
  SetRewrite sets(map, old_n, kept);
  const bool temperatures_only = ndel < 1;
  if (temperatures_only ? NTEMPSET > 0 : sets.needed()) {
    int st = 0;
    ALLOCWORK6M(st);
    if (st <= 0) {
      NDPURGEFAIL = 1;
      set_ready_lamp();
      return;
    }
    std::string nod = scratch("kestrova.nod");
    if (access(nod.c_str(), F_OK) == 0) std::remove(nod.c_str());
    bool ok = unit_open(LUNTEM, nod.c_str()) == 0;
    if (!ok) {
      report_set_failure(nod);
    } else {
      // With nothing to delete only the temperature sets are rewritten.
      const int spc = NSPCSET, loads = NLOADSET, vel = VELFLAG, nodesets = NNSETDEF;
      if (temperatures_only) NSPCSET = NLOADSET = NNSETDEF = 0, VELFLAG = 0;
      ok = sets.stage();
      if (ok) ok = sets.commit();
      if (temperatures_only) {
        NSPCSET = spc;
        NLOADSET = loads;
        VELFLAG = vel;
        NNSETDEF = nodesets;
      }
      unit_close_delete(LUNTEM);
      if (!ok) report_set_failure(sets.failed());
      if (ok)
        for (const std::string& file : sets.cut()) kernel_msg(MSG_SET_FILE_CUT, file.c_str());
    }
    FREEWORK6M();
    if (!ok) {
      set_ready_lamp();
      return;
    }
  }

  if (ndel >= 1) {
    // Elements.
    for (int e = 1; e <= ne; ++e) {
      int* rec = elemrec[e];
      if (rec[0] <= 0) continue;
      int n = ELNNODE(ELCODE[e]);
      if (n > 8) n = 8;
      for (int k = 0; k < n; ++k) {
        int node = rec[2 + k];
        if (node >= 1 && node <= old_n) rec[2 + k] = map[std::size_t(node)];
      }
      int type = ELTYPE(ELCODE[e]);
      if ((type == ELT_BEAM || type == ELT_BAR) && rec[5] >= 1 && rec[5] <= old_n)
        rec[5] = map[std::size_t(rec[5])];
    }
    // Local systems of the nodes.
    if (NLCS > 0) move_rows(NODLCS, map, old_n);
    // Contact node lists.
    if (NCNODLIST > 0) {
      int r = 0, w = 0;
      const int total = clamp(NCNODLIST, CNODLIST_SLOTS);
      const int nintf = clamp(NINTF, INTF_SLOTS);
      for (int k = 1; k <= nintf && r < total; ++k) {
        const int n_in = CNODCNT[k];
        for (int j = 1; j <= n_in && r < total; ++j) {
          int node = CNODLIST[++r];
          int to = node >= 1 && node <= old_n ? map[std::size_t(node)] : 0;
          if (to > 0)
            CNODLIST[++w] = to;
          else
            --CNODCNT[k];
        }
      }
      NCNODLIST = w;
    }
    // The node table itself, in place and in order.
    for (int i = 1; i <= old_n; ++i) {
      int to = map[std::size_t(i)];
      if (to == 0 || to == i) continue;
      nodeid[to] = nodeid[i];
      std::memcpy(nodxyz[to], nodxyz[i], sizeof nodxyz[0]);
      NODVAL[to] = NODVAL[i];
    }
    for (int i = kept + 1; i <= old_n; ++i) {
      nodeid[i] = 0;
      nodxyz[i][0] = nodxyz[i][1] = nodxyz[i][2] = 0.0f;
      NODVAL[i] = 0.0f;
    }
    NNODE = kept;
  }
  MAXNID = 0;
  for (int i = 1; i <= NNODE; ++i) {
    int id = IDIV100(nodeid[i]);
    if (id > MAXNID) MAXNID = id;
  }

  FLAGUSEDNODE(nodeid, elemrec);
  if (ndel > 0) ADPCLEAN();
  DRAWNODES();
  redraw_graphics();
  set_ready_lamp();
}

void DELUNREFNODE() {
  if (NNODE <= 0) {
    kernel_bell();
    kernel_msg(100484);
    return;
  }
  lock_menus_f(0);
  ALLOCWORK();
  IPICKST[0] = -1;
  PURGENODES(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC);
  IPICKST[0] = 1;
  FREEWORK();
  lock_menus_f(1);
  kernel_msg(100226);
}

void DELUNREFQUIET() {
  if (NNODE <= 0) return;
  ALLOCWORK();
  IPICKST[0] = -1;
  PURGENODES(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC);
  IPICKST[0] = 1;
  FREEWORK();
}

void SEQNODEIDS(int* nodeid, float (*)[3]) {
  if (NNODE < 1) {
    kernel_bell();
    kernel_msg(100484);
    MAXNID = 0;
    return;
  }
  kernel_msg(102637);
  static const char title[] = "STARTING NODE NO.";
  char label[25] = "NO:                     ";
  int ints[1] = {1};
  float reals[1] = {0.0f};
  char texts[24] = {};
  const int types[1] = {0};
  int answer = 0;
  const int title_len = int(sizeof title - 1), label_len = 24, text_len = 24, one = 1;
  ask_values_f(title, title_len, label, label_len, one, ints, reals, texts, text_len, types, answer);
  if (answer == 2 || answer == 3) return;
  const int start = ints[0] < 1 ? 1 : ints[0];
  const int n = clamp(NNODE, NODE_SLOTS);
  if (start > MAX_NODE_ID - (n - 1)) {
    // The IDs would not fit the packed node word.
    kernel_bell();
    char text[16];
    std::snprintf(text, sizeof text, "%d", MAX_NODE_ID - (n - 1));
    kernel_msg(MSG_ID_TOO_LARGE, text);
    return;
  }
  for (int i = 1; i <= n; ++i) nodeid[i] = (start + i - 1) * 100 + IMOD100(nodeid[i]);
  MAXNID = start + n - 1;
}
