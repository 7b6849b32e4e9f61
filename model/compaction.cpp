#include "model/compaction.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "base/messages.h"
#include "base/session.h"
#include "edit/edit_kernel_hooks.h"
#include "model/kernel_text.h"
#include "model/kernel_units.h"

int NVSET;
int VSETTAB[VSET_SLOTS + 1][3];
int NESET;
int ESETRENUM[ESET_SLOTS + 1];
int NELGROUP;
GroupedElemList ELGROUP1, ELGROUP2;
int NAFFGROUP;
int AFFGROUP[GROUP_SLOTS + 1];
float LWORK[NODE_SLOTS > ELEM_SLOTS ? NODE_SLOTS + 1 : ELEM_SLOTS + 1][3];
int KSTARTFLAG[3];
int NSSNSET;

namespace {

std::string kernel_name(const char* name) {
  char buf[1024];
  kernel_file_name(name, buf);
  return buf;
}

// A vector set that could not be written is reported, never dropped
// silently (message 129003 with the file's name).
void vector_sets_not_written() {
  ring_bell();
  store_msg(129003, unit_path(LUNLOD));
}

// Step 4: the vector sets of .lod, renumbered through .tem. A set that
// cannot be read ends the pass and leaves .lod and the set tables as they
// were.
void compact_vector_sets(int old_n, int new_n) {
  if (NVSET <= 0 || !unit_is_open(LUNLOD) || !unit_is_open(LUNTEM)) return;
  unit_rewind(LUNLOD);
  unit_rewind(LUNTEM);
  int counts[VSET_SLOTS + 1];
  int nset = NVSET > VSET_SLOTS ? VSET_SLOTS : NVSET;
  for (int s = 1; s <= nset; ++s) {
    int kind = 0, status = 1;
    if (VSETTAB[s][0] <= 0) {  // an empty set has no records
      counts[s] = 0;
      continue;
    }
    NELEM = old_n;
    RDVECSET(LWORK, VSETTAB[s][0], kind, LUNLOD, status);
    NELEM = new_n;
    if (status != 1) {
      NELEM = old_n;
      return;
    }
    if (kind != 1) {
      for (int i = 1; i <= old_n; ++i)
        if (IWORK[i] != 0 && IWORK[i] != i) {
          std::memcpy(LWORK[IWORK[i]], LWORK[i], sizeof LWORK[0]);
        }
    }
    int written = VSETTAB[s][0];  // a positive count lets WRVECSET write
    WRVECSET(LWORK, written, kind, LUNTEM, status);
    if (status != 1) {
      NELEM = old_n;
      vector_sets_not_written();
      return;
    }
    counts[s] = written;
  }

  // Drop the sets that became empty, keeping the order of the rest.
  int kept = 0;
  for (int s = 1; s <= nset; ++s) {
    if (counts[s] <= 0) continue;
    ++kept;
    VSETTAB[kept][0] = counts[s];
    VSETTAB[kept][1] = VSETTAB[s][1];
    VSETTAB[kept][2] = VSETTAB[s][2];
  }
  for (int s = kept + 1; s <= nset; ++s) VSETTAB[s][0] = VSETTAB[s][1] = VSETTAB[s][2] = 0;
  NVSET = kept;

  unit_rewind(LUNTEM);
  unit_truncate_at(LUNLOD, 0);
  for (int s = 1; s <= NVSET; ++s) {
    int kind = 0, status = 1, written = VSETTAB[s][0];
    RDVECSET(LWORK, VSETTAB[s][0], kind, LUNTEM, status);
    if (status == 1) WRVECSET(LWORK, written, kind, LUNLOD, status);
    if (status != 1) {
      vector_sets_not_written();
      break;
    }
  }
}

// Step 5: the member lists of .est. The sets are first written to .tem; only
// when every set was read are they copied back, so a damaged file loses no
// set.
void compact_element_sets(int old_n) {
  if (NESET <= 0 || !unit_is_open(LUNTEM)) return;
  std::string est = kernel_name("kestrova.est");
  if (unit_open(LUNEST, est.c_str()) != 0) return;
  unit_rewind(LUNEST);
  unit_rewind(LUNTEM);
  int nset = NESET > ESET_SLOTS ? ESET_SLOTS : NESET;
  bool complete = true;
  for (int i = 1; i <= nset; ++i) {
    int head[2];
    if (unit_read(LUNEST, head, sizeof head) != 0 || head[1] < 0 || head[1] > ELEM_SLOTS) {
      complete = false;
      break;
    }
    int m = head[1];
    if (m > 0 && unit_read(LUNEST, &ELSEL[1], sizeof(int) * std::size_t(m)) != 0) {
      complete = false;
      break;
    }
    if (ESETRENUM[i] > 0) {
      int kept = 0;
      for (int e = 1; e <= m; ++e) {
        int member = ELSEL[e];
        int to = member >= 1 && member <= old_n ? IWORK[member] : 0;
        if (to != 0) ELSEL[++kept] = to;
      }
      m = kept;
      head[1] = m;
    }
    if (unit_write(LUNTEM, head, sizeof head) != 0 ||
        unit_write(LUNTEM, &ELSEL[1], sizeof(int) * std::size_t(m)) != 0) {
      complete = false;
      break;
    }
  }
  if (!complete) {
    ring_bell();
    store_msg(109002, "");
    unit_close(LUNEST, false);
    return;
  }
  unit_rewind(LUNTEM);
  unit_truncate_at(LUNEST, 0);
  for (int i = 1; i <= nset; ++i) {
    int head[2];
    if (unit_read(LUNTEM, head, sizeof head) != 0) break;
    int m = head[1];
    if (m < 0 || m > ELEM_SLOTS) break;
    if (m > 0 && unit_read(LUNTEM, &ELSEL[1], sizeof(int) * std::size_t(m)) != 0) break;
    if (unit_write(LUNEST, head, sizeof head) != 0 ||
        unit_write(LUNEST, &ELSEL[1], sizeof(int) * std::size_t(m)) != 0)
      break;
  }
  unit_close(LUNEST, false);
}

void note_affected_group(int j) {
  for (int g = 1; g <= NAFFGROUP; ++g)
    if (AFFGROUP[g] == j) return;
  if (NAFFGROUP < GROUP_SLOTS) AFFGROUP[++NAFFGROUP] = j;
}

// Step 7: one grouped signed list. Every entry dropped lowers its group's
// count, so the counts always match the entries stored.
void compact_grouped_list(GroupedElemList& list, int zero_msg, int old_n) {
  if (list.total < 1) return;
  int total = list.total > GLIST_SLOTS ? GLIST_SLOTS : list.total;
  int ngroup = NELGROUP > GROUP_SLOTS ? GROUP_SLOTS : NELGROUP;
  int r = 0, w = 0;
  for (int j = 1; j <= ngroup && r < total; ++j) {
    int n_in = list.count[j];
    int kept = 0;
    for (int n = 1; n <= n_in && r < total; ++n) {
      int e = list.entry[++r];
      if (e == 0) {
        char args[64];
        std::snprintf(args, sizeof args, "%d,%d", n, j);
        store_msg(zero_msg, args);
        continue;
      }
      int a = e < 0 ? -e : e;
      int elem = a / 10;
      int to = elem >= 1 && elem <= old_n ? IWORK[elem] : 0;
      if (to == 0) {
        note_affected_group(j);
        continue;
      }
      int v = to * 10 + a % 10;
      list.entry[++w] = e < 0 ? -v : v;
      ++kept;
    }
    list.count[j] = kept;
  }
  list.total = w;
}

}  // namespace

void COMPACTEL(int (*records)[ELEMREC_WORDS]) {
  const int old_n = NELEM > ELEM_SLOTS ? ELEM_SLOTS : NELEM;
  if (old_n < 1) return;

  // Element pass: one sweep, copying in place.
  int k = 0, max_id = 0;
  for (int i = 1; i <= old_n; ++i) {
    if (records[i][0] < 1) {
      IWORK[i] = 0;
      continue;
    }
    ++k;
    IWORK[i] = k;
    if (k != i) {
      std::memcpy(records[k], records[i], sizeof records[0]);
      std::memcpy(ELCODE[k], ELCODE[i], sizeof ELCODE[0]);
    }
    if (records[k][0] > max_id) max_id = records[k][0];
  }

  // Copy file of the set passes.
  std::string tem = kernel_name("kestrova.tem");
  if (access(tem.c_str(), F_OK) == 0 && unit_open(LUNTEM, tem.c_str()) == 0)
    unit_close(LUNTEM, true);
  unit_open(LUNTEM, tem.c_str());

  compact_vector_sets(old_n, k);
  compact_element_sets(old_n);
  unit_close_delete(LUNTEM);

  compact_grouped_list(ELGROUP1, 101834, old_n);
  compact_grouped_list(ELGROUP2, 101835, old_n);

  if (k < old_n) SSNUPDATE();
  NELEM = k;
  MAXEID = max_id;
}

void ALLOCWORK(const void*, const void*, const void*) {
  int status = 0;
  ALLOCWORK4M(status);
  ALLOCWORK6M(status);
}

void FREEWORK(const void*, const void*, const void*) {
  FREEWORK4M();
  FREEWORK6M();
}

void INITSURFCAPS() {
  SURFCAP = 32000;
  SIPOOL.cap = SIPOOL_SLOTS;
  SRPOOL.cap = SRPOOL_SLOTS;
  SCPXYZ.cap = SCPXYZ_SLOTS;
  SLOOP.cap = SLOOP_SLOTS;
  SLPXYZ.cap = SLPXYZ_SLOTS;
  INITMENUNAMES();
  std::memset(MODELSTARTDIR, ' ', sizeof MODELSTARTDIR);
  std::memset(MSGFILENAME, ' ', sizeof MSGFILENAME);
  get_cwd_short(MODELSTARTDIR, int(sizeof MODELSTARTDIR));
  std::memset(KDBPATH, ' ', sizeof KDBPATH);
  KDBPATH[sizeof KDBPATH - 1] = 0;
  MSGFILENAME[sizeof MSGFILENAME - 1] = 0;
  KSTARTFLAG[0] = 1;
  KSTARTFLAG[1] = 0;
  KSTARTFLAG[2] = 0;
}

void SSNUPDATE() {
  if (NSSNSET >= 2) return;  // the stress sets rewrite their own file
  std::string ssn = kernel_name("kestrova.ssn");
  if (access(ssn.c_str(), F_OK) == 0) std::remove(ssn.c_str());
}
