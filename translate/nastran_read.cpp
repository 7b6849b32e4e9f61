// The NASTRAN bulk-data reader. A first pass reads the deck once: the GRID
// cards go straight into work arrays, the other known cards are sorted by
// kind into in-memory card lists, with the IDs that later stages need.
// The stages then run in the order of their dependencies (nodes;
// materials and properties; parts; coordinate systems; elements; rigid
// elements, masses, constraint and load sets) whatever the order of the
// cards in the deck.
//
// Continuation lines follow the bulk-data rule: a line whose first column
// is blank, "+" or "*" continues the card above it. IDs of the file map to
// store indices through in-memory tables (no file record per ID).
#include "translate/nastran_read.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/messages.h"
#include "edit/kernel_neighbours.h"
#include "edit/vector_sets.h"
#include "geometry/lcs_table.h"
#include "geometry/offset_override.h"
#include "graphics/view_state.h"
#include "model/db_tables.h"
#include "model/dbfile.h"
#include "model/kernel_units.h"
#include "model/model_files.h"
#include "model/parts.h"
#include "model/set_records.h"
#include "translate/file_prompts.h"
#include "translate/int_lists.h"
#include "translate/nastran_fields.h"

int NODECP[NODE_SLOTS + 1];
int NODEAUX[NODE_SLOTS + 1];
NasReadSummary NASLAST;
int NASLOADCOUNT = 0;
NasLoadSet NASLOADS[NASLOADS_MAX];

namespace {

// ---------------------------------------------------------------------------
// ID maps: a dense table for IDs up to a few million, a hash map beyond.
class IdMap {
 public:
  static constexpr int DENSE_LIMIT = 4000000;
  int get(int id) const {
    if (id >= 1 && id <= DENSE_LIMIT) return id < int(dense_.size()) ? dense_[std::size_t(id)] : 0;
    const auto it = sparse_.find(id);
    return it == sparse_.end() ? 0 : it->second;
  }
  void set(int id, int index) {
    if (id >= 1 && id <= DENSE_LIMIT) {
      if (id >= int(dense_.size()))
        dense_.resize(std::max<std::size_t>(std::size_t(id) + 1, dense_.size() * 2), 0);
      dense_[std::size_t(id)] = index;
    } else {
      sparse_[id] = index;
    }
  }

 private:
  std::vector<int> dense_;
  std::unordered_map<int, int> sparse_;
};

// Cards of one kind: their lines, card k from start[k] to start[k+1]-1.
struct CardList {
  std::vector<NasLine> lines;
  std::vector<int> start;
  int count() const { return int(start.size()); }
  const NasLine* card(int k, int& n) const {
    const int a = start[std::size_t(k)];
    const int b = k + 1 < count() ? start[std::size_t(k) + 1] : int(lines.size());
    n = b - a;
    return &lines[std::size_t(a)];
  }
  void add(const NasLine* l, int n) {
    start.push_back(int(lines.size()));
    lines.insert(lines.end(), l, l + n);
  }
};

struct PartEntry {
  char name[8];
  int pid;   // 0 for the entries without property
  int kind;  // 1 shell, solid and spring; 2 beam; 3 others
};

// A small-field CQUAD4 or CTRIA3 read in the first pass: its fields, and
// the number of element cards kept as lines before it (file order).
struct ShellRec {
  int eid, pid, nn, pos;
  int g[4];
};

struct LocalProp {
  int id;
  int type;
  char name[8];
};

std::string itext(long long v) { return std::to_string(v); }
std::string i8(long long v) { return fmt_i(8, v); }

void show_card(const NasLine& l) { print_text_f(l.text, 60); }
void msg(int n, const std::string& a = "") { print_msg(n, a.c_str()); }

// A card name in columns 1-8: the name and whether it is large field.
// false when the columns hold more than a name and a star.
bool card_name(const NasLine& l, std::string_view& name, bool& large) {
  int i = 0;
  while (i < 8 && l.text[i] != ' ' && l.text[i] != '*') ++i;
  if (i == 0) return false;
  name = std::string_view(l.text, std::size_t(i));
  large = false;
  for (int k = i; k < 8; ++k) {
    if (l.text[k] == '*' && !large)
      large = true;
    else if (l.text[k] != ' ')
      return false;
  }
  return true;
}

bool is_continuation(const NasLine& l) {
  const char c = l.text[0];
  return c == ' ' || c == '+' || c == '*';
}

// Degree-of-freedom codes as digit sets: the union of two codes, digits
// ascending and each once.
int union_dof(int a, int b) {
  bool has[10] = {};
  for (int v : {a, b})
    for (v = std::abs(v); v > 0; v /= 10) has[v % 10] = true;
  int code = 0;
  for (int d = 1; d <= 9; ++d)
    if (has[d]) code = code * 10 + d;
  return code;
}

// ---------------------------------------------------------------------------
struct Reader {
  // Options and state of one import.
  bool offset = false;
  int noff = 0, eoff = 0;
  int status = 1;
  bool section_cut = false;
  int nnode0 = 0, nelem0 = 0, npart0 = 0, maxpid0 = 0, lcsraise = 0;

  IdMap nodes, elems;

  // GRID work arrays.
  std::vector<int> gid, gcp, gcd, gaux;
  std::vector<std::array<float, 3>> gxyz;
  bool grid_full = false;
  int min_gid = 0, min_eid = 0;
  bool have_gid = false, have_eid = false;

  CardList c25, c26, c27, c28, c29, c31, c32, c43, c44;
  std::vector<ShellRec> shells;  // the plain shells among the element cards
  int pid_shell[PROP_SLOTS + 1];
  int n_pid_shell = 0;
  int pid_beam[PROP_SLOTS + 1];
  int n_pid_beam = 0;
  bool pid_overflow = false;
  int spc_ids[20], n_spc = 0, load_ids[20], n_load = 0;
  int spc_slot[20], load_slot[20];  // model set of each file set (0 refused)
  std::vector<std::string> part_names;
  int n_elem_cards = 0, n_rigid = 0, n_celas = 0, n_conm = 0, n_plotel = 0, n_cord = 0,
      n_propcards = 0;

  // Materials and properties of the import (seeded with the model's IDs).
  std::vector<int> matids;
  int maxmatid = 0;
  std::vector<LocalProp> props;
  std::vector<int> propids;
  int maxpropid = 0;
  std::vector<std::pair<int, int>> renum;  // (file PID, new PID)

  std::vector<PartEntry> entries;
  std::unordered_map<int, int> shell_entry, beam_entry;  // PID -> entry (0-based)
  int part_base = 0;                                     // NPART before the parts stage
  bool parts_made = false;
  int rbe_entry = -1, plotel_entry = -1, celas_entry = -1, conm_entry = -1;

  // Coordinate systems of the file: (CID, model index).
  std::vector<std::pair<int, int>> cords;

  bool abandon = false;

  // -------------------------------------------------------------------------
  int node_index(int file_id) const {
    const int i = nodes.get(file_id + noff);
    return (i >= 1 && i <= NNODE) ? i : 0;
  }
  int elem_index(int file_id) const {
    const int i = elems.get(file_id + eoff);
    return (i >= 1 && i <= NELEM) ? i : 0;
  }

  // -------------------------------------------------------------------------
  // First pass.
  std::vector<NasLine> cur;  // the card being gathered
  NasLine prev_part{};       // a "$PART" line directly before the card
  bool prev_is_part = false;
  int view_lines = 0;  // lines of a "$ VIEW" block still to read
  float view_vals[4][3] = {};
  bool view_ok = true;

  void add_pid(int* list, int& n, int pid) {
    if (n >= PROP_SLOTS) {
      if (IFINDABS(list, pid, n) < 0) pid_overflow = true;
      return;
    }
    int flag = 0;
    ADDUNIQUE(pid, list, n, flag);
  }

  void add_set_id(int* list, int& n, int id, int full_msg) {
    for (int i = 0; i < n; ++i)
      if (list[i] == id) return;
    if (n >= 20) {
      ring_bell();
      msg(full_msg, itext(id));
      return;
    }
    list[n++] = id;
  }
  bool has_set_id(const int* list, int n, int id) const {
    for (int i = 0; i < n; ++i)
      if (list[i] == id) return true;
    return false;
  }

  bool element_count() {
    ++n_elem_cards;
    if (ELEMCAP - NELEM < n_elem_cards) {
      msg(103528, itext(ELEMCAP));
      return false;
    }
    return true;
  }

  void grid_small(const NasLine& l) {
    int id = 0, cp = 0, cd = 0, aux = 0;
    double x = 0, y = 0, z = 0;
    if (!nas_int(l, 9, 16, id) || !nas_int(l, 17, 24, cp) || !nas_real(l, 25, 32, 0, x) ||
        !nas_real(l, 33, 40, 0, y) || !nas_real(l, 41, 48, 0, z) || !nas_int(l, 49, 56, cd) ||
        !nas_int(l, 65, 72, aux)) {
      msg(103382);
      show_card(l);
      return;
    }
    keep_grid(id, cp, x, y, z, cd, aux);
  }
  void grid_large(const NasLine* l, int n) {
    int id = 0, cp = 0, cd = 0, aux = 0;
    if (!nas_int(l[0], 9, 24, id)) id = 0;
    if (n < 2) {
      msg(103385, itext(id));
      return;
    }
    double x = 0, y = 0, z = 0;
    if (!nas_int(l[0], 9, 24, id) || !nas_int(l[0], 25, 40, cp) || !nas_real(l[0], 41, 56, 9, x) ||
        !nas_real(l[0], 57, 72, 9, y) || !nas_real(l[1], 9, 24, 9, z) ||
        !nas_int(l[1], 25, 40, cd) || !nas_int(l[1], 41, 56, aux)) {
      msg(103382);
      show_card(l[0]);
      return;
    }
    keep_grid(id, cp, x, y, z, cd, aux);
  }
  void keep_grid(int id, int cp, double x, double y, double z, int cd, int aux) {
    // The model keeps a node ID times 100 in an int32.
    if (id < 1 || id > 21474835) {
      msg(103384, itext(id));
      return;
    }
    if (int(gid.size()) >= NODECAP) {
      if (!grid_full) {
        ring_bell();
        msg(100333, itext(NODECAP));
      }
      grid_full = true;
      return;
    }
    gid.push_back(id);
    gcp.push_back(cp);
    gcd.push_back(cd);
    gaux.push_back(aux);
    gxyz.push_back({float(x), float(y), float(z)});
    if (!have_gid || id < min_gid) min_gid = id;
    have_gid = true;
  }

  void elem_card(const NasLine* l, int n, int pid_c1, int pid_c2, int eid_c2, int* list,
                 int* count) {
    if (!element_count()) {
      status_first = -1;
      return;
    }
    int eid = 0;
    if (!nas_int(l[0], 9, eid_c2, eid)) return;
    if (!have_eid || eid < min_eid) min_eid = eid;
    have_eid = true;
    if (list) {
      int pid = 0;
      if (!nas_int(l[0], pid_c1, pid_c2, pid)) {
        msg(103424);
        show_card(l[0]);
        return;
      }
      add_pid(list, *count, pid);
      // A plain shell whose nodes read keeps its fields, not its line.
      const char* t = l[0].text;
      if ((t[5] == '4' || t[5] == '3') && t[6] == ' ' && t[7] == ' ' && t[1] != 'B' &&
          (std::memcmp(t, "CQUAD4", 6) == 0 || std::memcmp(t, "CTRIA3", 6) == 0)) {
        ShellRec r{eid, pid, t[5] == '4' ? 4 : 3, c25.count(), {}};
        bool ok = true;
        for (int i = 0; i < r.nn && ok; ++i) ok = nas_int(l[0], 25 + 8 * i, 32 + 8 * i, r.g[i]);
        if (ok) {
          shells.push_back(r);
          return;
        }
      }
    }
    c25.add(l, n);
  }

  int status_first = 1;

  // A whole card: its lines (continuations included).
  void card(const NasLine* l, int n) {
    std::string_view name;
    bool large = false;
    const bool named = card_name(l[0], name, large);
    const bool part_before = prev_is_part;
    prev_is_part = false;
    if (!named) return;
    if (name == "GRID") {
      if (large)
        grid_large(l, n);
      else
        grid_small(l[0]);
    } else if (name == "CBAR" || name == "CBEAM" || name == "CROD" || name == "CTUBE") {
      if (!large) elem_card(l, n, 17, 24, 16, pid_beam, &n_pid_beam);
    } else if (name == "CQUAD4" || name == "CTRIA3") {
      if (large)
        elem_card(l, n, 25, 40, 24, pid_shell, &n_pid_shell);
      else
        elem_card(l, n, 17, 24, 16, pid_shell, &n_pid_shell);
    } else if (name == "CTRIA6" || name == "CTETRA" || name == "CPENTA" || name == "CHEXA" ||
               name == "CQUAD8") {
      if (!large) elem_card(l, n, 17, 24, 16, pid_shell, &n_pid_shell);
    } else if (name == "CELAS1") {
      if (!large) {
        ++n_celas;
        elem_card(l, n, 17, 24, 16, pid_shell, &n_pid_shell);
      }
    } else if (name == "CELAS2") {
      if (!large) {
        ++n_celas;
        elem_card(l, n, 0, 0, 16, nullptr, nullptr);
      }
    } else if (name == "PLOTEL") {
      if (!large) {
        ++n_plotel;
        elem_card(l, n, 0, 0, 16, nullptr, nullptr);
      }
    } else if (name == "RBAR" || name == "RBE2" || name == "RBE3") {
      if (!element_count()) {
        status_first = -1;
        return;
      }
      ++n_rigid;
      if (part_before) c26.add(&prev_part, 1);
      c26.add(l, n);
    } else if (name == "CONM2") {
      if (!element_count()) {
        status_first = -1;
        return;
      }
      ++n_conm;
      if (part_before) c27.add(&prev_part, 1);
      c27.add(l, n);
    } else if (name == "SPC" || name == "SPC1") {
      int sid = 0;
      if (!nas_int(l[0], 9, large ? 24 : 16, sid)) {
        msg(103350);
        show_card(l[0]);
        return;
      }
      add_set_id(spc_ids, n_spc, sid, 103386);
      if (large) {
        msg(103350);
        show_card(l[0]);
      } else {
        c28.add(l, n);
      }
    } else if (name == "FORCE" || name == "MOMENT") {
      int sid = 0;
      if (!nas_int(l[0], 9, large ? 24 : 16, sid)) {
        msg(103395);
        show_card(l[0]);
        return;
      }
      add_set_id(load_ids, n_load, sid, 103392);
      c29.add(l, n);
    } else if (name == "PLOAD4") {
      if (large) return;
      int sid = 0;
      if (!nas_int(l[0], 9, 16, sid)) {
        msg(103395);
        show_card(l[0]);
        return;
      }
      add_set_id(load_ids, n_load, sid, 103392);
      if (has_set_id(load_ids, n_load, sid)) c29.add(l, n);
    } else if (name.compare(0, 4, "CORD") == 0) {
      ++n_cord;
      c31.add(l, n);
    } else if (name == "MAT1") {
      c32.add(l, n);
    } else if (name == "PBAR" || name == "PBEAM" || name == "PROD" || name == "PTUBE") {
      ++n_propcards;
      c44.add(l, n);
    } else if (name == "PELAS" || name == "PSHELL" || name == "PSOLID") {
      ++n_propcards;
      c43.add(l, n);
    }
  }

  void flush_card() {
    if (!cur.empty()) card(cur.data(), int(cur.size()));
    cur.clear();
  }

  void view_line(const NasLine& l) {
    const int k = 4 - view_lines;  // 0 window, 1..3 axes
    const int nv = k == 0 ? 4 : 3;
    float v[4] = {};
    for (int i = 0; i < nv && view_ok; ++i) {
      double d = 0;
      if (!nas_real(l, 3 + 12 * i, 14 + 12 * i, 0, d))
        view_ok = false;
      else
        v[i] = float(d);
    }
    if (!view_ok) {
      view_lines = 0;
      return;
    }
    if (k == 0)
      for (int i = 0; i < 4; ++i) VIEWWIN[i] = v[i];
    else
      for (int i = 0; i < 3; ++i) VIEWAXES[k - 1][i] = v[i];
    if (--view_lines == 0) {
      apply_view_change(VIEWWIN[0], VIEWWIN[1], VIEWWIN[2], VIEWWIN[3]);
      status = 2;
    }
  }

  void line(const NasLine& l) {
    if (view_lines > 0) {
      view_line(l);
      return;
    }
    if (l.text[0] == 'T' && nas_cols_are(l, 1, "TITLE=SECTION CUT OUTPUT")) section_cut = true;
    if (l.text[0] == '$') {
      if (nas_cols_are(l, 1, "$ VIEW")) {
        flush_card();
        view_lines = 4;
        view_ok = true;
      } else if (nas_cols_are(l, 1, "$PART") || nas_cols_are(l, 1, "$part")) {
        flush_card();
        c25.add(&l, 1);
        std::string nm(l.text + 6, 8);
        if (std::find(part_names.begin(), part_names.end(), nm) == part_names.end())
          part_names.push_back(nm);
        prev_part = l;
        prev_is_part = true;
      }
      return;  // other comments neither start nor end a card
    }
    if (is_continuation(l)) {
      if (!cur.empty()) cur.push_back(l);
      return;
    }
    flush_card();
    cur.push_back(l);
  }

  // Reads the stream to its end.
  int first_pass(std::FILE* f) {
    msg(103381);
    // Room for the element lines and the GRID records the file can hold
    // (reserved, not touched).
    if (std::fseek(f, 0, SEEK_END) == 0) {
      const long bytes = std::ftell(f);
      std::rewind(f);
      if (bytes > 0) {
        c25.lines.reserve(std::size_t(bytes / 40));
        const std::size_t g = std::min<std::size_t>(std::size_t(bytes / 40), std::size_t(NODECAP));
        gid.reserve(g), gcp.reserve(g), gcd.reserve(g), gaux.reserve(g), gxyz.reserve(g);
      }
    }
    std::vector<char> buf(1 << 20);
    std::string pending;
    NasLine l;
    std::size_t got;
    while ((got = std::fread(buf.data(), 1, buf.size(), f)) > 0 && status_first == 1) {
      // Tabs become blanks for the whole chunk at once.
      for (char* t = buf.data();
           (t = static_cast<char*>(std::memchr(t, '\t', std::size_t(buf.data() + got - t))));)
        *t++ = ' ';
      std::size_t a = 0;
      for (std::size_t i = 0; i < got; ++i) {
        const void* nl = std::memchr(&buf[i], '\n', got - i);
        if (!nl) break;
        i = std::size_t(static_cast<const char*>(nl) - buf.data());
        if (!pending.empty()) {
          pending.append(&buf[a], i - a);
          nas_set_line(l, pending.data(), int(pending.size()));
          pending.clear();
        } else {
          nas_set_line(l, &buf[a], int(i - a), false);
        }
        line(l);
        a = i + 1;
        if (status_first != 1) break;
      }
      if (a < got) pending.append(&buf[a], got - a);
    }
    if (!pending.empty() && status_first == 1) {
      nas_set_line(l, pending.data(), int(pending.size()));
      line(l);
    }
    if (status_first == 1) flush_card();
    if (status_first != 1) return -1;

    msg(103398, itext(int(gid.size())));
    msg(103401, itext(n_elem_cards));
    msg(103405, i8(n_propcards) + "," + i8(n_pid_shell));
    merge_sets();
    return 1;
  }

  // The file's set IDs become new sets of a model table of at most `cap`
  // sets (count in `count`, ID of set s from id_at(s)); an ID in use gets
  // the largest ID + 1. slot[i]: the model set of file set i (0 refused).
  // The largest ID comes back.
  template <typename IdAt, typename Add>
  static int merge_ids(const int* ids, int n, int* slot, const int& count, int cap, int maxid,
                       IdAt id_at, Add add, int full_msg, int renum_msg) {
    for (int s = 1; s <= count; ++s) maxid = std::max(maxid, id_at(s));
    for (int i = 0; i < n; ++i) slot[i] = 0;
    for (int i = 0; i < n; ++i) {
      if (count >= cap) {
        ring_bell();
        msg(full_msg, itext(ids[i]));
        break;
      }
      int id = ids[i];
      bool used = false;
      for (int s = 1; s <= count; ++s) used = used || id_at(s) == id;
      if (used) {
        ring_bell();
        msg(renum_msg, itext(id) + "," + itext(maxid + 1));
        id = maxid + 1;
      }
      maxid = std::max(maxid, id);
      slot[i] = add(id);
    }
    return maxid;
  }

  void merge_sets() {
    merge_ids(
        spc_ids, n_spc, spc_slot, NSPCSET, SPCSET_MAX, 0, [](int s) { return SPCSETID[s]; },
        [](int id) {
          ++NSPCSET;
          SPCSETID[NSPCSET] = id;
          SPCSETCNT[NSPCSET] = 0;
          return NSPCSET;
        },
        103386, 103408);
    MAXLOADSETID = merge_ids(
        load_ids, n_load, load_slot, NLOADSET, LOADSET_MAX, std::max(0, MAXLOADSETID),
        [](int s) { return LOADSETID[s]; },
        [](int id) {
          ++NLOADSET;
          LOADSETID[NLOADSET] = id;
          LOADSETCNT[NLOADSET] = 0;
          LOADSETAUX[NLOADSET] = 1;
          return NLOADSET;
        },
        103392, 103414);
  }

  // -------------------------------------------------------------------------
  // Nodes.
  void merge_grids() {
    int dup = 0;
    const int n = int(gid.size());
    for (int k = 0; k < n; ++k) {
      if ((k + 1) % 5000 == 0) msg(103286, itext(k + 1));
      const int id = gid[std::size_t(k)] + noff;
      const int at = nodes.get(id);
      if (at >= 1 && at <= NNODE && IDIV100(NODEID[at]) == id) {
        ++dup;
        continue;
      }
      if (NNODE + 1 >= NODECAP || NNODE + 1 > NODE_SLOTS) {
        ring_bell();
        msg(100333, itext(NODECAP));
        abandon = true;
        break;
      }
      const int i = ++NNODE;
      std::memcpy(NODXYZ[i], gxyz[std::size_t(k)].data(), sizeof(float) * 3);
      NODECP[i] = gcp[std::size_t(k)];
      NODELCS[i] = gcd[std::size_t(k)];
      NODEAUX[i] = gaux[std::size_t(k)];
      int packed = id;
      IPACK100(packed, 1);
      NODEID[i] = packed;
      MAXNID = std::max(MAXNID, id);
      nodes.set(id, i);
    }
    msg(103286, itext(n));
    NASLAST.grids = n;
    NASLAST.duplicates = dup;
    if (dup > 0) {
      msg(103289, itext(dup));
      msg(104232, itext(dup));
    }
  }

  // -------------------------------------------------------------------------
  // Materials.
  void read_materials() {
    msg(103292);
    for (int k = 0; k < c32.count(); ++k) {
      int n = 0;
      const NasLine* l = c32.card(k, n);
      std::string_view name;
      bool large = false;
      card_name(l[0], name, large);
      int mid = 0;
      double v[7] = {};
      bool ok = nas_int(l[0], 9, large ? 24 : 16, mid);
      if (ok && !large) {
        for (int i = 0; i < 7 && ok; ++i) ok = nas_real(l[0], 17 + 8 * i, 24 + 8 * i, 0, v[i]);
      } else if (ok) {
        for (int i = 0; i < 3 && ok; ++i) ok = nas_real(l[0], 25 + 16 * i, 40 + 16 * i, 9, v[i]);
        for (int i = 0; i < 4 && ok && n > 1; ++i)
          ok = nas_real(l[1], 9 + 16 * i, 24 + 16 * i, 9, v[3 + i]);
      }
      if (!ok) {
        msg(103295);
        show_card(l[0]);
        continue;
      }
      if (std::find(matids.begin(), matids.end(), mid) != matids.end()) {
        int nid = maxmatid + 1;
        while (std::find(matids.begin(), matids.end(), nid) != matids.end()) ++nid;
        ring_bell();
        msg(103293, itext(mid) + "," + itext(nid));
        mid = nid;
      }
      matids.push_back(mid);
      maxmatid = std::max(maxmatid, mid);
    }
  }

  // -------------------------------------------------------------------------
  // Properties.
  int new_prop_id(int pid) {
    if (std::find(propids.begin(), propids.end(), pid) == propids.end()) return pid;
    int nid = maxpropid + 1;
    while (std::find(propids.begin(), propids.end(), nid) != propids.end()) ++nid;
    ring_bell();
    msg(103300, itext(pid) + "," + itext(nid));
    renum.emplace_back(pid, nid);
    return nid;
  }

  bool add_entry(const char* name8, int pid, int kind) {
    if (int(entries.size()) >= PARTCAP) {
      msg(100010, itext(PARTCAP));
      abandon = true;
      return false;
    }
    PartEntry e{};
    std::memcpy(e.name, name8, 8);
    e.pid = pid;
    e.kind = kind;
    const int at = int(entries.size());
    entries.push_back(e);
    if (kind == 1 && !shell_entry.count(pid)) shell_entry[pid] = at;
    if (kind == 2 && !beam_entry.count(pid)) beam_entry[pid] = at;
    return true;
  }

  static void pid_name(int pid, const NasLine* name_line, char* out) {
    if (name_line && !nas_blank(*name_line, 73, 80)) {
      std::memcpy(out, name_line->text + 72, 8);
      return;
    }
    std::string s = "P" + std::to_string(pid % 10000000);
    s.resize(8, ' ');
    std::memcpy(out, s.data(), 8);
  }

  void keep_prop(int pid, int type, const NasLine* name_line, int kind) {
    char name[8];
    pid_name(pid, name_line, name);
    const int id = new_prop_id(pid);
    if (kind == 2 && id != pid) {
      for (int i = 0; i < n_pid_beam; ++i)
        if (pid_beam[i] == pid) pid_beam[i] = id;
    }
    propids.push_back(id);
    maxpropid = std::max(maxpropid, id);
    LocalProp p{};
    p.id = id;
    p.type = type;
    std::memcpy(p.name, name, 8);
    props.push_back(p);
    add_entry(name, kind == 2 ? id : pid, kind);
  }

  // The line of a card that carries columns 73-80 as a name (its last).
  static const NasLine* last_line(const NasLine* l, int n, int most) {
    return &l[std::min(n, most) - 1];
  }

  void read_shell_props() {
    msg(103298);
    for (int k = 0; k < c43.count() && !abandon; ++k) {
      int n = 0;
      const NasLine* l = c43.card(k, n);
      std::string_view name;
      bool large = false;
      card_name(l[0], name, large);
      int pid = 0, type = 0;
      bool ok = nas_int(l[0], 9, large ? 24 : 16, pid);
      double t = 0;
      if (name == "PSOLID") {
        type = 11;
        int mid = 0;
        ok = ok && nas_int(l[0], large ? 25 : 17, large ? 40 : 24, mid);
      } else if (name == "PSHELL") {
        type = 13;
        int mid = 0;
        ok = ok && nas_int(l[0], large ? 25 : 17, large ? 40 : 24, mid);
        ok = ok && nas_real(l[0], large ? 41 : 25, large ? 56 : 32, large ? 9 : 0, t);
      } else {
        type = 15;
        double kk = 0;
        ok = ok && nas_real(l[0], 17, 24, 0, kk);
      }
      if (!ok) {
        msg(103304);
        show_card(l[0]);
        continue;
      }
      if (IFINDABS(pid_shell, pid, n_pid_shell) < 0) continue;
      keep_prop(pid, type, last_line(l, n, name == "PSHELL" ? (large ? 3 : 2) : (large ? 2 : 1)),
                1);
    }
    entries_without_card(pid_shell, n_pid_shell, 1, 101740);
  }

  // A part-list entry "P<PID>" for every PID of the list that no card
  // gave an entry.
  void entries_without_card(const int* list, int n, int kind, int message) {
    const auto& have = kind == 1 ? shell_entry : beam_entry;
    for (int i = 0; i < n && !abandon; ++i) {
      const int pid = list[i];
      if (have.count(pid)) continue;
      char name[8];
      pid_name(pid, nullptr, name);
      msg(message, std::string(name, 8) + "," + itext(pid));
      add_entry(name, pid, kind);
    }
  }

  void read_beam_props() {
    msg(103307);
    for (int k = 0; k < c44.count() && !abandon; ++k) {
      int n = 0;
      const NasLine* l = c44.card(k, n);
      std::string_view name;
      bool large = false;
      card_name(l[0], name, large);
      int pid = 0, mid = 0;
      bool ok = nas_int(l[0], 9, large ? 24 : 16, pid) &&
                nas_int(l[0], large ? 25 : 17, large ? 40 : 24, mid);
      if (!ok) {
        ring_bell();
        msg(103309);
        show_card(l[0]);
        continue;
      }
      if (IFINDABS(pid_beam, pid, n_pid_beam) < 0) continue;
      const int type = name == "PBAR" ? 12 : name == "PBEAM" ? 18 : name == "PROD" ? 16 : 17;
      keep_prop(pid, type, &l[n - 1], 2);
    }
    entries_without_card(pid_beam, n_pid_beam, 2, 103314);
  }

  // -------------------------------------------------------------------------
  // Parts.
  void make_parts() {
    if (abandon) return;
    if (n_rigid > 0) {
      rbe_entry = int(entries.size());
      if (!add_entry("RBE     ", 0, 3)) return;
      for (const auto& nm : part_names) {
        bool have = false;
        for (const auto& e : entries) have = have || std::memcmp(e.name, nm.data(), 8) == 0;
        if (!have && !add_entry(nm.data(), 0, 3)) return;
      }
    }
    if (n_plotel > 0) {
      plotel_entry = int(entries.size());
      if (!add_entry("PLOTELS ", 0, 3)) return;
    }
    if (n_celas > 0) {
      celas_entry = int(entries.size());
      if (!add_entry("CELAS   ", 0, 3)) return;
    }
    if (n_conm > 0) {
      conm_entry = int(entries.size());
      if (!add_entry("CONM    ", 0, 3)) return;
    }
    msg(103316, itext(int(entries.size())));
    if (NPART + int(entries.size()) > PARTCAP) {
      msg(100010, itext(PARTCAP));
      abandon = true;
      return;
    }
    part_base = NPART;
    for (auto& e : entries) {
      char nm[9];
      std::memcpy(nm, e.name, 8);
      nm[8] = '\0';
      for (int i = 0; i < 8; ++i) nm[i] = char(std::toupper(static_cast<unsigned char>(nm[i])));
      if (find_part_index_by_name(nm) > 0) {
        ring_bell();
        msg(103433, nm);
      }
      const int p = add_part(nm);
      if (p < 0) {
        msg(100010, itext(PARTCAP));
        abandon = true;
        return;
      }
      std::memcpy(PARTNAME[p], nm, 8);
      PARTR3[p] = 0;
      int id = e.pid;
      bool taken = id < 1;
      for (int q = 1; q < p && !taken; ++q) taken = PARTID[q] == id;
      if (taken) {
        const int nid = MAXPID + 1;
        if (e.pid >= 1) msg(103318, itext(e.pid) + "," + itext(nid));
        id = nid;
      }
      PARTID[p] = id;
      MAXPID = std::max(MAXPID, id);
    }
    parts_made = true;
    NASLAST.parts = int(entries.size());
    msg(103320);
  }

  int part_of_entry(int entry) const { return entry < 0 ? 0 : part_base + 1 + entry; }

  // -------------------------------------------------------------------------
  // Coordinate systems.
  void read_cords() {
    for (int k = 0; k < c31.count(); ++k) {
      int n = 0;
      const NasLine* l = c31.card(k, n);
      std::string_view name;
      bool large = false;
      card_name(l[0], name, large);
      if (name.size() != 6) continue;
      const int kind = name[5] == 'R' ? 0 : name[5] == 'C' ? 1 : name[5] == 'S' ? 2 : -1;
      if (kind < 0) continue;
      int cid = 0;
      float a[3], b[3], c[3];
      if (name.compare(0, 5, "CORD1") == 0) {
        int g[3];
        if (large || !nas_int(l[0], 9, 16, cid) || !nas_int(l[0], 17, 24, g[0]) ||
            !nas_int(l[0], 25, 32, g[1]) || !nas_int(l[0], 33, 40, g[2]))
          continue;
        bool ok = true;
        float* pts[3] = {a, b, c};
        for (int i = 0; i < 3 && ok; ++i) {
          const int ni = node_index(g[i]);
          if (ni == 0) {
            msg(103426, std::string(l[0].text, 6) + "," + itext(g[i]));
            show_card(l[0]);
            ok = false;
          } else {
            std::memcpy(pts[i], NODXYZ[ni], sizeof(float) * 3);
          }
        }
        if (!ok) continue;
      } else if (name.compare(0, 5, "CORD2") == 0) {
        double v[9] = {};
        bool ok = true;
        if (!large) {
          ok = nas_int(l[0], 9, 16, cid) && n >= 2;
          for (int i = 0; i < 6 && ok; ++i) ok = nas_real(l[0], 25 + 8 * i, 32 + 8 * i, 0, v[i]);
          for (int i = 0; i < 3 && ok; ++i) ok = nas_real(l[1], 9 + 8 * i, 16 + 8 * i, 0, v[6 + i]);
        } else {
          ok = nas_int(l[0], 9, 24, cid) && n >= 3;
          for (int i = 0; i < 2 && ok; ++i) ok = nas_real(l[0], 41 + 16 * i, 56 + 16 * i, 9, v[i]);
          for (int i = 0; i < 4 && ok; ++i)
            ok = nas_real(l[1], 9 + 16 * i, 24 + 16 * i, 9, v[2 + i]);
          for (int i = 0; i < 3 && ok; ++i)
            ok = nas_real(l[2], 9 + 16 * i, 24 + 16 * i, 9, v[6 + i]);
        }
        if (!ok) continue;
        for (int i = 0; i < 3; ++i)
          a[i] = float(v[i]), b[i] = float(v[3 + i]), c[i] = float(v[6 + i]);
      } else {
        continue;
      }
      if (NLCS >= LCS_MAX) {
        ring_bell();
        msg(102161, itext(LCS_MAX));
        msg(103432);
        break;
      }
      // Axes: z from a to b, y = z x (c - a), x = y x z; stored as the
      // origin, a point on z and a point on x, 100 from the origin.
      float e3[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
      float ac[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
      unit(e3);
      unit(ac);
      float e2[3], e1[3];
      cross(e3, ac, e2);
      cross(e2, e3, e1);
      const int id = cid + lcsraise;
      const int at = append_lcs(id, kind, a, e1, e3);
      cords.emplace_back(id, at);
    }
    msg(103322);
  }
  static void unit(float* v) {
    const float l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (l > 1e-20f)
      for (int i = 0; i < 3; ++i) v[i] /= l;
  }
  static void cross(const float* a, const float* b, float* o) {
    o[0] = a[1] * b[2] - a[2] * b[1];
    o[1] = a[2] * b[0] - a[0] * b[2];
    o[2] = a[0] * b[1] - a[1] * b[0];
  }

  int lcs_by_id(int id) const {
    for (int k = 1; k <= NLCS; ++k)
      if (LCSID[k] == id) return k;
    return 0;
  }

  void convert_nodes() {
    std::unordered_map<int, int> found;
    auto lookup = [&](int cid) {
      const auto it = found.find(cid);
      if (it != found.end()) return it->second;
      const int k = lcs_by_id(cid + lcsraise);
      found[cid] = k;
      return k;
    };
    for (int i = nnode0 + 1; i <= NNODE; ++i) {
      if ((i - nnode0) % 5000 == 0) msg(103324, itext(i - nnode0));
      const int fid = IDIV100(NODEID[i]) - noff;
      if (NODECP[i] >= 1) {
        const int k = lookup(NODECP[i]);
        if (k == 0) {
          ring_bell();
          msg(103325, itext(NODECP[i]) + "," + itext(fid));
        } else {
          LCSTOGLOBAL(NODXYZ[i], LCSORG[k], LCSZPT[k], LCSXPT[k], LCSKIND[k]);
        }
      }
      if (NODELCS[i] >= 1) {
        const int k = lookup(NODELCS[i]);
        if (k == 0) msg(103325, itext(NODELCS[i]) + "," + itext(fid));
        NODELCS[i] = k;
      }
    }
  }

  // -------------------------------------------------------------------------
  // Elements.
  int new_elem(int file_eid, int type, int part, int nn, int b4 = 0) {
    if (NELEM + 1 > ELEMCAP || NELEM + 1 > ELEM_SLOTS) return 0;
    int id = file_eid + eoff;
    const int at = elems.get(id);
    if (at >= 1 && at <= NELEM && ELEMREC[at][0] == id) id = MAXEID + 1;
    const int e = ++NELEM;
    std::memset(ELEMREC[e], 0, sizeof ELEMREC[e]);
    ELEMREC[e][0] = id;
    SETELCODE(ELCODE[e], type, part, nn, b4, 0, 0);
    if (b4 == 0) elems.set(id, e);
    MAXEID = std::max(MAXEID, id);
    ++NASLAST.elements;
    return e;
  }
  // A further record of the element just written (same ID).
  int more_elem(int first, int type, int part, int nn, int b4) {
    if (NELEM + 1 > ELEMCAP || NELEM + 1 > ELEM_SLOTS) return 0;
    const int e = ++NELEM;
    std::memset(ELEMREC[e], 0, sizeof ELEMREC[e]);
    ELEMREC[e][0] = ELEMREC[first][0];
    SETELCODE(ELCODE[e], type, part, nn, b4, 0, 0);
    ++NASLAST.elements;
    return e;
  }

  int renumbered(int pid) const {
    for (const auto& [a, b] : renum)
      if (a == pid) return b;
    return pid;
  }
  bool model_prop(int pid) const {
    return std::find(propids.begin(), propids.end(), pid) != propids.end();
  }

  int named_part(const NasLine& l, int fallback) {
    if (nas_blank(l, 73, 80)) return fallback;
    int index = 0, flag = 0;
    FINDADDPART(l.text + 72, index, flag, 8);
    return flag == -2 ? fallback : index;
  }

  void elements() {
    int lines_read = 0;
    std::size_t next = 0;
    auto progress = [&](int n) {
      lines_read += n;
      if (lines_read / 5000 != (lines_read - n) / 5000) msg(101736, itext(lines_read));
    };
    for (int k = 0; k <= c25.count(); ++k) {
      for (; next < shells.size() && shells[next].pos == k; ++next) {
        const ShellRec& r = shells[next];
        progress(1);
        shell_element(r.eid, r.pid, r.g, r.nn, 4, false);
      }
      if (k == c25.count()) break;
      int n = 0;
      const NasLine* l = c25.card(k, n);
      progress(n);
      std::string_view name;
      bool large = false;
      if (!card_name(l[0], name, large)) continue;
      if (!element(name, large, l, n)) {
        msg(103339);
        show_card(l[0]);
      }
    }
  }

  // Reads nn node IDs from the given (line, first column, width) fields.
  bool nodes_of(const int* ids, int nn, int* out, int eid) {
    for (int i = 0; i < nn; ++i) {
      out[i] = node_index(ids[i]);
      if (out[i] == 0) {
        msg(103332, itext(ids[i]) + "," + itext(eid));
        return false;
      }
    }
    return true;
  }

  void set_shell_part(int part, int eid, bool solid) {
    if (part < 1) return;
    char nm[9];
    std::memcpy(nm, PARTNAME[part], 8);
    nm[8] = '\0';
    if (!solid) {
      if (PARTR3[part] == 5)
        msg(103334, itext(eid) + "," + nm);
      else
        PARTR3[part] = 4;
    } else {
      if (PARTR3[part] == 4)
        msg(103336, itext(eid) + "," + nm);
      else
        PARTR3[part] = 5;
    }
  }

  // false: the card cannot be read.
  bool element(std::string_view name, bool large, const NasLine* l, int n) {
    int eid = 0, pid = 0;
    int g[8] = {};
    if (name == "CQUAD4" || name == "CTRIA3" || name == "CTRIA6" || name == "CTETRA" ||
        name == "CPENTA" || name == "CHEXA" || name == "CQUAD8") {
      int nn = 0, type = 4;
      bool ok = true;
      if (large) {
        nn = name == "CQUAD4" ? 4 : 3;
        ok = nas_int(l[0], 9, 24, eid) && nas_int(l[0], 25, 40, pid) &&
             nas_int(l[0], 41, 56, g[0]) && nas_int(l[0], 57, 72, g[1]) && n >= 2 &&
             nas_int(l[1], 9, 24, g[2]) && (nn == 3 || nas_int(l[1], 25, 40, g[3]));
      } else {
        nn = name == "CQUAD4"                      ? 4
             : name == "CTRIA3"                    ? 3
             : name == "CTETRA"                    ? 4
             : name == "CHEXA" || name == "CQUAD8" ? 8
                                                   : 6;
        ok = nas_int(l[0], 9, 16, eid) && nas_int(l[0], 17, 24, pid);
        const int first = std::min(nn, 6);
        for (int i = 0; i < first && ok; ++i) ok = nas_int(l[0], 25 + 8 * i, 32 + 8 * i, g[i]);
        if (ok && nn == 8) ok = n >= 2 && nas_int(l[1], 9, 16, g[6]) && nas_int(l[1], 17, 24, g[7]);
      }
      if (!ok) return false;
      const bool solid = name == "CTETRA" || name == "CPENTA" || name == "CHEXA";
      if (solid) type = 5;
      if (name == "CTRIA6" || name == "CQUAD8") type = 15;
      shell_element(eid, pid, g, nn, type, solid);
      return true;
    }
    return other_element(name, l, n);
  }

  // A shell or solid element of the file: its part by its property, its
  // nodes, the record.
  void shell_element(int eid, int pid, const int* g, int nn, int type, bool solid) {
    {
      // Every used PID has an entry unless the part list was full.
      const auto it = shell_entry.find(pid);
      if (it == shell_entry.end()) {
        msg(103335, itext(pid) + "," + itext(eid));
        return;
      }
      int idx[8];
      if (!nodes_of(g, nn, idx, eid)) return;
      const int part = part_of_entry(it->second);
      set_shell_part(part, eid, solid);
      const int e = new_elem(eid, type, part, nn);
      if (e == 0) return;
      if (type == 15) {
        // Corner and mid-side nodes alternate round the element.
        const int c = nn / 2;
        for (int i = 0; i < c; ++i) {
          ELEMREC[e][2 + 2 * i] = idx[i];
          ELEMREC[e][3 + 2 * i] = idx[c + i];
        }
      } else {
        for (int i = 0; i < nn; ++i) ELEMREC[e][2 + i] = idx[i];
      }
    }
  }

  bool other_element(std::string_view name, const NasLine* l, int n) {
    int eid = 0, pid = 0;
    int g[8] = {};
    if (name == "CBAR" || name == "CBEAM" || name == "CROD" || name == "CTUBE") {
      if (!nas_int(l[0], 9, 16, eid) || !nas_int(l[0], 17, 24, pid) ||
          !nas_int(l[0], 25, 32, g[0]) || !nas_int(l[0], 33, 40, g[1]))
        return false;
      const bool bar = name == "CBAR" || name == "CBEAM";
      int g0 = 0;
      double x[3] = {};
      if (bar) {
        if (!(nas_int(l[0], 41, 48, g0) && g0 > 0)) {
          g0 = 0;
          for (int i = 0; i < 3; ++i)
            if (!nas_real(l[0], 41 + 8 * i, 48 + 8 * i, 0, x[i])) return false;
        }
      }
      pid = renumbered(pid);
      const auto it = beam_entry.find(pid);
      int part = 0;
      if (it == beam_entry.end())
        msg(103326, itext(pid) + "," + itext(eid));
      else
        part = part_of_entry(it->second);
      int word5 = pid;
      if (!(bar && section_cut) && !model_prop(pid)) {
        msg(103328, itext(pid) + "," + itext(eid));
        word5 = 0;
      }
      int idx[2];
      if (!nodes_of(g, 2, idx, eid)) return true;
      int g0i = 0;
      if (g0 > 0) {
        g0i = node_index(g0);
        if (g0i == 0) {
          msg(103332, itext(g0) + "," + itext(eid));
          return true;
        }
      }
      if (part == 0) return true;
      const int type = name == "CBAR" ? 1 : name == "CBEAM" ? 11 : name == "CROD" ? 12 : 13;
      const int e = new_elem(eid, type, part, 2);
      if (e == 0) return true;
      ELEMREC[e][2] = idx[0];
      ELEMREC[e][3] = idx[1];
      ELEMREC[e][4] = word5;
      if (bar) {
        ELEMREC[e][5] = g0i;
        if (g0i == 0)
          for (int i = 0; i < 3; ++i) ELEMREC[e][7 + i] = int(x[i] * 1000.0);
      }
      bar_elems.push_back(e);
      return true;
    }
    if (name == "CELAS1" || name == "CELAS2") {
      int c1 = 0, c2 = 0;
      double kk = 0;
      const bool one = name == "CELAS1";
      bool ok = nas_int(l[0], 9, 16, eid);
      if (one)
        ok = ok && nas_int(l[0], 17, 24, pid);
      else
        ok = ok && nas_real(l[0], 17, 24, 2, kk);
      ok = ok && nas_int(l[0], 25, 32, g[0]) && nas_int(l[0], 33, 40, c1) &&
           nas_int(l[0], 41, 48, g[1]) && nas_int(l[0], 49, 56, c2);
      if (!ok) return false;
      int part = 0;
      if (one) {
        pid = renumbered(pid);
        const auto it = shell_entry.find(pid);
        part = named_part(l[n - 1], it != shell_entry.end() ? part_of_entry(it->second)
                                                            : part_of_entry(celas_entry));
        if (!model_prop(pid)) {
          msg(103328, itext(pid) + "," + itext(eid));
          pid = 0;
        }
      } else {
        part = named_part(l[n - 1], part_of_entry(celas_entry));
      }
      const int nn = g[1] == 0 ? 1 : 2;
      int idx[2] = {};
      if (!nodes_of(g, nn, idx, eid)) return true;
      const int e = new_elem(eid, one ? 7 : 6, part, nn);
      if (e == 0) return true;
      ELEMREC[e][2] = idx[0];
      ELEMREC[e][3] = nn == 2 ? idx[1] : 0;
      ELEMREC[e][4] = c1;
      ELEMREC[e][9] = c2;
      if (one) {
        ELEMREC[e][5] = pid;
      } else {
        if (kk > 1e12) {
          msg(103330, itext(eid));
          msg(103331);
          kk = 1.0;
        }
        const double whole = std::floor(kk);
        const long long t = static_cast<long long>(whole);
        ELEMREC[e][5] = int(t / 1000000000000LL);
        const long long rest = t % 1000000000000LL;
        ELEMREC[e][6] = int(rest / 1000000);
        ELEMREC[e][7] = int(rest % 1000000);
        ELEMREC[e][8] = int((kk - whole) * 1e6);
      }
      return true;
    }
    if (name == "PLOTEL") {
      if (!nas_int(l[0], 9, 16, eid) || !nas_int(l[0], 17, 24, g[0]) ||
          !nas_int(l[0], 25, 32, g[1]))
        return false;
      int idx[2];
      if (!nodes_of(g, 2, idx, eid)) return true;
      const int e = new_elem(eid, 3, part_of_entry(plotel_entry), 2);
      if (e == 0) return true;
      ELEMREC[e][2] = idx[0];
      ELEMREC[e][3] = idx[1];
      return true;
    }
    return true;  // "$PART" lines and the like
  }
  std::vector<int> bar_elems;

  // -------------------------------------------------------------------------
  // Rigid elements and masses.
  int part_by_line(const NasLine& l) const {
    for (std::size_t i = 0; i < entries.size(); ++i)
      if (std::memcmp(entries[i].name, l.text + 6, 8) == 0) return part_of_entry(int(i));
    return 0;
  }

  // Integer fields of 8 columns from column c1 to c2 up to the first blank
  // or 0 field.
  static void int_fields(const NasLine& l, int c1, int c2, std::vector<int>& out, bool& stop) {
    for (int c = c1; c + 7 <= c2 && !stop; c += 8) {
      int v = 0;
      if (nas_blank(l, c, c + 7) || !nas_int(l, c, c + 7, v) || v == 0) {
        stop = true;
        return;
      }
      out.push_back(v);
    }
  }

  // Each card of the list with its part: "$PART" lines make the entry of
  // their name the part of the cards that follow.
  template <typename F>
  void each_card_with_part(const CardList& list, int part, F f) {
    for (int k = 0; k < list.count(); ++k) {
      int n = 0;
      const NasLine* l = list.card(k, n);
      if (l[0].text[0] == '$') {
        const int p = part_by_line(l[0]);
        if (p > 0) part = p;
        continue;
      }
      std::string_view name;
      bool large = false;
      card_name(l[0], name, large);
      f(k, l, n, name, large, part);
    }
  }

  void rigid() {
    each_card_with_part(c26, part_of_entry(rbe_entry),
                        [this](int k, const NasLine* l, int n, std::string_view name, bool,
                               int part) { rigid_card(k, l, n, name, part); });
  }

  void rigid_card(int k, const NasLine* l, int n, std::string_view name, int part) {
    if ((k + 1) % 5000 == 0) msg(101736, itext(k + 1));
    const int p = named_part(l[n - 1], part);
    if (name == "RBAR") {
      int v[7];
      bool ok = true;
      for (int i = 0; i < 7 && ok; ++i) ok = nas_int(l[0], 9 + 8 * i, 16 + 8 * i, v[i]);
      if (!ok) {
        msg(103339);
        show_card(l[0]);
        return;
      }
      int idx[2];
      if (!nodes_of(&v[1], 2, idx, v[0])) return;
      const int e = new_elem(v[0], 8, p, 2);
      if (!e) return;
      ELEMREC[e][2] = idx[0], ELEMREC[e][3] = idx[1];
      for (int i = 0; i < 4; ++i) ELEMREC[e][4 + i] = v[3 + i];
      ELEMREC[e][9] = v[3];
    } else if (name == "RBE2") {
      int eid = 0, gn = 0, cm = 0;
      if (!nas_int(l[0], 9, 16, eid) || !nas_int(l[0], 17, 24, gn) || !nas_int(l[0], 25, 32, cm)) {
        msg(103339);
        show_card(l[0]);
        return;
      }
      std::vector<int> dep;
      bool stop = false;
      int_fields(l[0], 33, 72, dep, stop);
      for (int i = 1; i < n; ++i) {
        stop = false;
        int_fields(l[i], 9, 72, dep, stop);
      }
      if (dep.size() > 600) {
        msg(103340, itext(eid));
        dep.resize(600);
      }
      std::vector<int> idx(dep.size() + 1);
      if (!nodes_of(&gn, 1, idx.data(), eid) ||
          !nodes_of(dep.data(), int(dep.size()), idx.data() + 1, eid))
        return;
      const int m = int(dep.size());
      const int recs = std::max(1, (m + 5) / 6);
      int first = 0;
      for (int r = 0; r < recs; ++r) {
        const int cnt = std::min(6, m - 6 * r);
        const int e =
            r == 0 ? new_elem(eid, 2, p, std::max(0, cnt) + 1) : more_elem(first, 2, p, cnt + 1, r);
        if (!e) break;
        if (r == 0) first = e;
        ELEMREC[e][1] = recs - 1;
        ELEMREC[e][2] = idx[0];
        for (int i = 0; i < cnt; ++i) ELEMREC[e][3 + i] = idx[std::size_t(1 + 6 * r + i)];
        ELEMREC[e][9] = cm;
      }
    } else if (name == "RBE3") {
      rbe3(l, n, p);
    }
  }

  void rbe3(const NasLine* l, int n, int p) {
    int eid = 0, ref = 0, refc = 0;
    if (!nas_int(l[0], 9, 16, eid) || !nas_int(l[0], 25, 32, ref) || !nas_int(l[0], 33, 40, refc)) {
      msg(103339);
      show_card(l[0]);
      return;
    }
    // Fields after REFC, then columns 9-72 of each continuation line.
    std::vector<std::string> f;
    auto take = [&](const NasLine& x, int c1) {
      for (int c = c1; c + 7 <= 72; c += 8) f.emplace_back(x.text + c - 1, 8);
    };
    take(l[0], 41);
    for (int i = 1; i < n; ++i) take(l[i], 9);
    if (f.size() > 60) {
      msg(103343, itext(eid));
      show_card(l[0]);
      f.resize(60);
    }
    struct Group {
      double w;
      int c;
      std::vector<int> nodes;
    };
    std::vector<Group> groups;
    auto blank = [](const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; };
    auto as_int = [&blank](const std::string& s, int& v) {
      NasLine t;
      nas_set_line(t, s.data(), 8);
      return nas_int(t, 1, 8, v) && !blank(s);
    };
    std::size_t i = 0;
    bool bad = false;
    while (i < f.size() && !bad) {
      if (blank(f[i])) {
        ++i;
        continue;
      }
      Group g{};
      int iv = 0;
      if (as_int(f[i], iv)) {  // a weight must be a real
        if (f[i].find('.') == std::string::npos) {
          g.w = iv / 1000.0;
        } else {
          bad = true;
          break;
        }
      } else if (!nas_real_text(f[i].data(), 8, 3, g.w)) {
        bad = true;
        break;
      }
      ++i;
      while (i < f.size() && blank(f[i])) ++i;
      if (i >= f.size() || !as_int(f[i], g.c)) {
        bad = true;
        break;
      }
      ++i;
      while (i < f.size()) {
        if (blank(f[i])) {
          ++i;
          continue;
        }
        int nd = 0;
        if (!as_int(f[i], nd)) break;
        g.nodes.push_back(nd);
        ++i;
      }
      if (g.nodes.empty() || g.nodes.size() > 6) bad = true;
      groups.push_back(g);
      if (groups.size() > 6) bad = true;
    }
    if (bad || groups.empty()) {
      msg(103341, itext(eid));
      return;
    }
    int refi = 0;
    if (!nodes_of(&ref, 1, &refi, eid)) return;
    std::vector<std::vector<int>> gi;
    for (const auto& g : groups) {
      std::vector<int> x(g.nodes.size());
      if (!nodes_of(g.nodes.data(), int(x.size()), x.data(), eid)) return;
      gi.push_back(x);
    }
    const int ng = int(groups.size());
    const int e = new_elem(eid, 16, p, 1);
    if (!e) return;
    ELEMREC[e][1] = ng;
    ELEMREC[e][2] = refi;
    for (int k = 0; k < ng; ++k)
      ELEMREC[e][3 + k] = int(std::lround(groups[std::size_t(k)].w * 1000.0));
    ELEMREC[e][9] = refc;
    for (int k = 0; k < ng; ++k) {
      const int r = more_elem(e, 16, p, int(gi[std::size_t(k)].size()) + 1, k + 1);
      if (!r) return;
      ELEMREC[r][1] = ng;
      ELEMREC[r][2] = refi;
      for (std::size_t j = 0; j < gi[std::size_t(k)].size(); ++j)
        ELEMREC[r][3 + j] = gi[std::size_t(k)][j];
      ELEMREC[r][9] = groups[std::size_t(k)].c;
    }
  }

  void masses() {
    each_card_with_part(c27, part_of_entry(conm_entry),
                        [this](int, const NasLine* l, int n, std::string_view, bool large,
                               int part) { mass_card(l, n, large, part); });
    msg(101736, itext(int(c27.lines.size())));
  }

  void mass_card(const NasLine* l, int n, bool large, int part) {
    int eid = 0, g = 0, cid = 0;
    double m = 0, x[3] = {}, in[6] = {};
    bool ok = true, inertia = false;
    if (!large) {
      ok = nas_int(l[0], 9, 16, eid) && nas_int(l[0], 17, 24, g) && nas_int(l[0], 25, 32, cid) &&
           nas_real(l[0], 33, 40, 3, m);
      for (int i = 0; i < 3 && ok; ++i) ok = nas_real(l[0], 41 + 8 * i, 48 + 8 * i, 0, x[i]);
      if (ok && n >= 2) {
        inertia = true;
        for (int i = 0; i < 6 && ok; ++i) ok = nas_real(l[1], 9 + 8 * i, 16 + 8 * i, 2, in[i]);
      }
    } else {
      ok = nas_int(l[0], 9, 24, eid) && nas_int(l[0], 25, 40, g) && nas_int(l[0], 41, 56, cid) &&
           nas_real(l[0], 57, 72, 9, m);
      for (int i = 0; i < 3 && ok && n >= 2; ++i)
        ok = nas_real(l[1], 9 + 16 * i, 24 + 16 * i, 9, x[i]);
      if (ok && n >= 4) {
        inertia = true;
        for (int i = 0; i < 4 && ok; ++i) ok = nas_real(l[2], 9 + 16 * i, 24 + 16 * i, 9, in[i]);
        for (int i = 0; i < 2 && ok; ++i)
          ok = nas_real(l[3], 9 + 16 * i, 24 + 16 * i, 9, in[4 + i]);
      }
    }
    if (!ok) {
      msg(103344);
      show_card(l[0]);
      return;
    }
    if (cid != 0) msg(103345, itext(eid));
    int gi = 0;
    if (!nodes_of(&g, 1, &gi, eid)) return;
    const int p = named_part(l[n - 1], part);
    const int e = new_elem(eid, 9, p, 1);
    if (!e) return;
    ELEMREC[e][1] = inertia ? 1 : 0;
    ELEMREC[e][2] = gi;
    float mv = float(m);
    int code = 0;
    PACKREALS_local(1, &mv, &ELEMREC[e][3], code);
    ELEMREC[e][4] = code;
    const bool off = x[0] != 0 || x[1] != 0 || x[2] != 0;
    ELEMREC[e][5] = off ? 1 : 0;
    for (int i = 0; i < 3; ++i) ELEMREC[e][6 + i] = int(std::lround(x[i] * 1000.0));
    if (inertia) {
      const int r = more_elem(e, 9, p, 1, 1);
      if (!r) return;
      ELEMREC[r][1] = 1;
      ELEMREC[r][2] = gi;
      float iv[6];
      for (int i = 0; i < 6; ++i) iv[i] = float(in[i]);
      PACKREALS_local(6, iv, &ELEMREC[r][3], code);
      ELEMREC[r][9] = code;
    }
  }

  // Scaled integers of reals and the decimal code of their scales.
  static void PACKREALS_local(int n, const float* v, int* out, int& code) {
    code = 0;
    for (int i = 0; i < n; ++i) {
      const double a = std::fabs(double(v[i]));
      int digit = 0;
      double f = 1.0;
      if (a <= 1e-6)
        digit = 1, f = 1e12;
      else if (a <= 1.0)
        digit = 2, f = 1e6;
      else if (a <= 1e3)
        digit = 0, f = 1e3;
      else if (a < 1e6)
        digit = 3, f = 1.0;
      else
        digit = 4, f = 1e-3;
      out[i] = int(std::llround(double(v[i]) * f));
      code = code * 10 + digit;
    }
  }

  // -------------------------------------------------------------------------
  // Constraint sets.
  bool ensure_unit(int unit, const char* name) {
    if (unit_is_open(unit)) return true;
    char path[1024];
    kernel_file_name(name, path);
    return unit_open(unit, path) == 0;
  }

  void constraints() {
    bool any = false;
    for (int i = 0; i < n_spc; ++i) any = any || spc_slot[i] > 0;
    if (!any) return;
    msg(103346);
    if (!ensure_unit(LUNBCN, "kestrova.bcn")) return;
    std::vector<int> codes(std::size_t(NNODE) + 1, 0);
    // Past the sets that the model had.
    unit_rewind(LUNBCN);
    const int first_new = spc_slot[0] > 0 ? spc_slot[0] : NSPCSET + 1;
    for (int s = 1; s < first_new; ++s) {
      int st = 0;
      RDINTREC(codes.data(), SPCSETCNT[s], LUNBCN, st);
    }
    for (int i = 0; i < n_spc; ++i) {
      if (spc_slot[i] <= 0) continue;
      std::fill(codes.begin(), codes.end(), 0);
      const int fid = spc_ids[i];
      for (int k = 0; k < c28.count(); ++k) {
        int n = 0;
        const NasLine* l = c28.card(k, n);
        int sid = 0;
        if (!nas_int(l[0], 9, 16, sid) || sid != fid) continue;
        std::string_view name;
        bool large = false;
        card_name(l[0], name, large);
        if (name == "SPC1")
          spc1(l, n, codes);
        else
          spc(l[0], codes);
      }
      const int s = spc_slot[i];
      SPCSETCNT[s] = NNODE;
      int st = 0;
      WRINTREC(codes.data(), NNODE, LUNBCN, st);
      ++NASLAST.spc_sets;
    }
  }

  static bool thru(const NasLine& l, int c) {
    static const char* forms[] = {"THRU    ", " THRU   ", "  THRU  ", "   THRU ", "    THRU"};
    for (const char* f : forms)
      if (std::memcmp(l.text + c - 1, f, 8) == 0) return true;
    return false;
  }

  void spc1(const NasLine* l, int n, std::vector<int>& codes) {
    int c = 0;
    if (!nas_int(l[0], 17, 24, c)) {
      msg(103350);
      show_card(l[0]);
      return;
    }
    int prev = 0;
    bool range = false;
    for (int li = 0; li < n; ++li) {
      const int c1 = li == 0 ? 25 : 9;
      for (int col = c1; col + 7 <= 72; col += 8) {
        if (li == 0 && thru(l[li], col)) {
          range = true;
          continue;
        }
        int id = 0;
        if (nas_blank(l[li], col, col + 7) || !nas_int(l[li], col, col + 7, id) || id == 0) break;
        const int ni = node_index(id);
        if (ni == 0) {
          msg(103348, itext(id));
          show_card(l[li]);
          continue;
        }
        if (range && prev > 0) {
          const int a = std::min(prev, ni), b = std::max(prev, ni);
          for (int x = a; x <= b; ++x) codes[std::size_t(x)] = union_dof(codes[std::size_t(x)], c);
          range = false;
        } else {
          codes[std::size_t(ni)] = union_dof(codes[std::size_t(ni)], c);
        }
        prev = ni;
      }
    }
  }

  void spc(const NasLine& l, std::vector<int>& codes) {
    for (int f = 0; f < 2; ++f) {
      const int c1 = f == 0 ? 17 : 41;
      if (f == 1 && nas_blank(l, 41, 56)) break;
      int g = 0, c = 0;
      if (!nas_int(l, c1, c1 + 7, g) || !nas_int(l, c1 + 8, c1 + 15, c)) {
        msg(103343);
        show_card(l);
        return;
      }
      const int ni = node_index(g);
      if (ni == 0) {
        msg(103347, itext(g));
        show_card(l);
        continue;
      }
      codes[std::size_t(ni)] = union_dof(codes[std::size_t(ni)], c);
    }
  }

  // -------------------------------------------------------------------------
  // Load sets.
  void loads() {
    bool any = false;
    for (int i = 0; i < n_load; ++i) any = any || load_slot[i] > 0;
    NASLOADCOUNT = 0;
    if (!any) return;
    msg(103353);
    const bool unit_ok = ensure_unit(LUNLOD, "kestrova.lod");
    std::vector<std::array<double, 6>> nl(std::size_t(NNODE) + 1);
    std::vector<double> pe(std::size_t(NELEM) + 1);
    for (int i = 0; i < n_load; ++i) {
      if (load_slot[i] <= 0) continue;
      for (auto& a : nl) a.fill(0.0);
      std::fill(pe.begin(), pe.end(), 0.0);
      const int fid = load_ids[i];
      for (int k = 0; k < c29.count(); ++k) {
        int n = 0;
        const NasLine* l = c29.card(k, n);
        std::string_view name;
        bool large = false;
        card_name(l[0], name, large);
        int sid = 0;
        if (!nas_int(l[0], 9, large ? 24 : 16, sid) || sid != fid) continue;
        if (name == "PLOAD4") {
          int eid = 0;
          double p = 0;
          if (!nas_int(l[0], 17, 24, eid) || !nas_real(l[0], 25, 32, 0, p)) {
            msg(103357);
            show_card(l[0]);
            continue;
          }
          const int e = elem_index(eid);
          if (e == 0) {
            msg(103355, itext(eid));
            continue;
          }
          pe[std::size_t(e)] = p;
        } else {
          int g = 0, cid = 0;
          double f = 0, v[3] = {};
          bool ok;
          if (!large) {
            ok = nas_int(l[0], 17, 24, g) && nas_int(l[0], 25, 32, cid) &&
                 nas_real(l[0], 33, 40, 0, f);
            for (int j = 0; j < 3 && ok; ++j) ok = nas_real(l[0], 41 + 8 * j, 48 + 8 * j, 0, v[j]);
          } else {
            ok = n >= 2 && nas_int(l[0], 25, 40, g) && nas_int(l[0], 41, 56, cid) &&
                 nas_real(l[0], 57, 72, 9, f);
            for (int j = 0; j < 3 && ok; ++j) ok = nas_real(l[1], 9 + 16 * j, 24 + 16 * j, 9, v[j]);
          }
          if (!ok) {
            msg(103370);
            show_card(l[0]);
            continue;
          }
          if (cid != 0) {
            msg(103361, itext(cid));
            show_card(l[0]);
          }
          const int ni = node_index(g);
          if (ni == 0) {
            msg(103367, itext(g));
            continue;
          }
          // Loads of one set on one node add up.
          const int off = name == "FORCE" ? 0 : 3;
          for (int j = 0; j < 3; ++j) nl[std::size_t(ni)][std::size_t(off + j)] += f * v[j];
        }
      }
      store_load_set(load_slot[i], fid, nl, pe, unit_ok);
    }
  }

  void store_load_set(int slot, int fid, const std::vector<std::array<double, 6>>& nl,
                      const std::vector<double>& pe, bool unit_ok) {
    NasLoadSet s{};
    s.id = fid;
    for (int i = 1; i <= NNODE; ++i) {
      const auto& a = nl[std::size_t(i)];
      bool any = false;
      for (int j = 0; j < 6; ++j) any = any || a[std::size_t(j)] != 0.0;
      if (!any) continue;
      ++s.nodes;
      for (int j = 0; j < 3; ++j)
        s.force[j] += a[std::size_t(j)], s.moment[j] += a[std::size_t(3 + j)];
    }
    for (int e = 1; e <= NELEM; ++e)
      if (pe[std::size_t(e)] != 0.0) ++s.elements, s.pressure += pe[std::size_t(e)];
    if (NASLOADCOUNT < NASLOADS_MAX) NASLOADS[NASLOADCOUNT++] = s;
    ++NASLAST.load_sets;
    // The model's load set: a nodal set of (degree of freedom, curve 0,
    // value) when the set loads nodes, else an element pressure set of
    // (curve 0, pressure, birth 0).
    LOADSETCNT[slot] = 0;
    LOADSETAUX[slot] = s.nodes > 0 ? 1 : 2;
    if (!unit_ok) return;
    const int kind = s.nodes > 0 ? 1 : 2;
    const int rows = kind == 1 ? NNODE : NELEM;
    std::memset(LWORK, 0, sizeof(float) * 3 * std::size_t(rows + 1));
    int multi = 0;
    if (kind == 1) {
      for (int i = 1; i <= NNODE; ++i) {
        const auto& a = nl[std::size_t(i)];
        int best = -1, count = 0;
        for (int j = 0; j < 6; ++j)
          if (a[std::size_t(j)] != 0.0) {
            ++count;
            if (best < 0 || std::fabs(a[std::size_t(j)]) > std::fabs(a[std::size_t(best)]))
              best = j;
          }
        if (best < 0) continue;
        if (count > 1) ++multi;
        LWORK[i][0] = float(best < 3 ? best + 1 : best + 2);
        LWORK[i][2] = float(a[std::size_t(best)]);
        LWORK[i][1] = 0.0f;
      }
      if (multi > 0) msg(103376, itext(fid) + "," + itext(multi));
      if (s.elements > 0) msg(103377, itext(fid) + "," + itext(s.elements));
    } else {
      // No load curve: -1 (the set's entries need a non-zero first value).
      for (int e = 1; e <= NELEM; ++e)
        if (pe[std::size_t(e)] != 0.0) LWORK[e][0] = -1.0f, LWORK[e][1] = float(pe[std::size_t(e)]);
    }
    // Past the sets written before.
    unit_rewind(LUNLOD);
    for (int t = 1; t < slot; ++t) {
      int kk = 0, st = 0;
      if (LOADSETCNT[t] > 0) RDVECSET(RECBUF, LOADSETCNT[t], kk, LUNLOD, st);
    }
    int cnt = kind == 1 ? s.nodes : s.elements;
    int st = 0;
    if (cnt > 0) WRVECSET(LWORK, cnt, kind, LUNLOD, st);
    LOADSETCNT[slot] = cnt;
  }

  // -------------------------------------------------------------------------
  void end_of_import() {
    MAXPID = std::max(MAXPID, maxpropid);
    msg(103378);
    msg(103379);
    // Bars and beams leave the model with their parts.
    if (!bar_elems.empty()) {
      std::vector<int> parts;
      for (int e : bar_elems) {
        const int p = ELPART(ELCODE[e]);
        ELEMREC[e][0] = 0;
        if (p > 0 && std::find(parts.begin(), parts.end(), p) == parts.end()) parts.push_back(p);
      }
      std::sort(parts.rbegin(), parts.rend());
      for (int p : parts) delete_part_data(p, 8);
    }
  }

  void run(std::FILE* f, bool ask_status_minus1) {
    NASLAST = NasReadSummary{};
    NASLOADCOUNT = 0;
    nnode0 = NNODE;
    nelem0 = NELEM;
    npart0 = NPART;
    maxpid0 = MAXPID;
    lcsraise = std::max(0, LCSMAXID);
    // The offset question.
    if (NNODE > 0) {
      const int o = offset_question_override();
      if (o == 1)
        offset = true;
      else if (o == -1)
        offset = false;
      else if (ask_status_minus1)
        offset = true;
      else
        offset = kernel_ask_yes_no(104146, "") == 1;
    }
    for (int i = 1; i <= NNODE; ++i) nodes.set(IDIV100(NODEID[i]), i);
    for (int e = 1; e <= NELEM; ++e)
      if (ELEMREC[e][0] > 0 && ELBYTE4(ELCODE[e]) == 0) elems.set(ELEMREC[e][0], e);
    for (int m = 1; m <= NMAT && m <= MAT_MAX; ++m) {
      matids.push_back(MATTAB.row1[m]);
      maxmatid = std::max(maxmatid, MATTAB.row1[m]);
    }
    for (int p = 1; p <= NPROP && p <= MAT_MAX; ++p) {
      propids.push_back(PROPTAB.row1[p]);
      maxpropid = std::max(maxpropid, PROPTAB.row1[p]);
    }
    if (first_pass(f) != 1) {
      end_of_import();
      return;
    }
    if (offset) {
      noff = MAXNID - (have_gid ? min_gid : 1) + 1;
      eoff = MAXEID - (have_eid ? min_eid : 1) + 1;
    }
    merge_grids();
    NASLAST.nodes = NNODE - nnode0;
    if (!abandon) {
      read_materials();
      read_shell_props();
    }
    if (!abandon) read_beam_props();
    if (!abandon) make_parts();
    if (!abandon) {
      read_cords();
      convert_nodes();
      elements();
      rigid();
      masses();
      constraints();
      loads();
    }
    if (pid_overflow) msg(100010, itext(PROP_SLOTS));
    end_of_import();
  }
};

}  // namespace

void LCSTOGLOBAL(float* p, const float* a, const float* b, const float* c, const int& kind) {
  constexpr double deg = 3.14159265358979323846 / 180.0;
  double x = p[0], y = p[1], z = p[2];
  if (kind == 1) {
    const double r = x, t = y * deg;
    x = r * std::cos(t);
    y = r * std::sin(t);
  } else if (kind == 2) {
    const double r = x, t = y * deg, f = z * deg;
    x = r * std::sin(t) * std::cos(f);
    y = r * std::sin(t) * std::sin(f);
    z = r * std::cos(t);
  }
  double e3[3], ac[3], e2[3], e1[3];
  for (int i = 0; i < 3; ++i) e3[i] = double(b[i]) - a[i], ac[i] = double(c[i]) - a[i];
  auto unit = [](double* v) {
    const double l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (l > 1e-20)
      for (int i = 0; i < 3; ++i) v[i] /= l;
  };
  auto cross = [](const double* u, const double* v, double* o) {
    o[0] = u[1] * v[2] - u[2] * v[1];
    o[1] = u[2] * v[0] - u[0] * v[2];
    o[2] = u[0] * v[1] - u[1] * v[0];
  };
  unit(e3);
  cross(e3, ac, e2);
  unit(e2);
  cross(e2, e3, e1);
  unit(e1);
  for (int i = 0; i < 3; ++i) p[i] = float(a[i] + x * e1[i] + y * e2[i] + z * e3[i]);
}

void NASREAD(const int& file_open, int& status) {
  if (file_open == 0) {
    FILEKIND = 6;
    int mode = 1;
    FEFILEOPEN(LUNWRK, mode);
    if (mode == -1) {
      status = -1;
      return;
    }
  }
  std::FILE* f = trans_channel(LUNWRK);
  if (!f) {
    status = -1;
    return;
  }
  std::rewind(f);
  auto reader = std::make_unique<Reader>();
  reader->run(f, status == -1);
  status = reader->status;
  trans_channel_close(LUNWRK);
}
