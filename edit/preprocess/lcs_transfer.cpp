#include "edit/preprocess/lcs_transfer.h"

#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "base/messages.h"
#include "base/questions.h"
#include "edit/preprocess/transform_kernels.h"
#include "geometry/geometry_base.h"
#include "model/lines.h"
#include "model/nodes_elements.h"
#include "model/parts.h"
#include "model/store.h"
#include "model/surfaces.h"

namespace {

constexpr int MSG_SHARED_NODES = 104537;
constexpr const char* SEPARATE_QUESTION = "Do you want to separate the elements with other elements?";

int* to_array(const std::vector<int>& v) {
  auto* out = static_cast<int*>(std::malloc(sizeof(int) * (v.size() + 1)));
  if (out && !v.empty()) std::memcpy(out, v.data(), sizeof(int) * v.size());
  return out;
}

int give(const std::vector<int>& v, int*& list, int& count) {
  list = to_array(v);
  count = list ? int(v.size()) : 0;
  return list ? 1 : 0;
}

bool elem_live(int e) { return get_elem_id(e) > 0; }
bool part_shown(int p) { return p > 0 && get_part_shown(p) > 0; }

// Appends the nodes of element e not yet seen.
void add_elem_nodes(int e, std::vector<char>& seen, std::vector<int>& out) {
  int count = 0, nodes[8];
  if (get_elem_nodes(e, count, nodes) < 0) return;
  for (int k = 0; k < count; ++k) {
    const int n = nodes[k];
    if (n < 1 || n >= int(seen.size()) || seen[std::size_t(n)]) continue;
    seen[std::size_t(n)] = 1;
    out.push_back(n);
  }
}

}  // namespace

int collect_transform_list(int*& list, int& count, int kind) {
  list = nullptr;
  count = 0;
  std::vector<int> out;
  switch (kind) {
    case XFER_LINES: {
      DynArray* lines = create_dyn_array(DYN_INT);
      if (!lines) return 0;
      list_shown_lines(lines);
      for (int i = 0; i < get_dyn_array_count(lines); ++i) out.push_back(get_dyn_array_int(lines, i));
      clear_dyn_array(lines);
      std::free(lines);
      return out.empty() ? 0 : give(out, list, count);
    }
    case XFER_SURFS:
      if (!SHOWSF || get_surf_count() < 1) return 0;
      for (int s = 1; s <= get_surf_count(); ++s)
        if (part_shown(get_surf_part(s))) out.push_back(s);
      return give(out, list, count);
    case XFER_ELEMS:
      if (!SHOWEL || get_elem_count() < 1) return 0;
      for (int e = 1; e <= get_elem_count(); ++e)
        if (elem_live(e) && part_shown(get_elem_part(e))) out.push_back(e);
      return give(out, list, count);
    case XFER_NODES:
    case XFER_FREE_NODES: {
      if (!SHOWEL || get_node_count() < 1) return 0;
      std::vector<char> seen(std::size_t(get_node_count()) + 1, 0);
      if (kind == XFER_NODES)
        for (int p = 1; p <= get_part_count(); ++p) {
          if (!part_shown(p)) continue;
          for (int e = 1; e <= get_elem_count(); ++e)
            if (elem_live(e) && get_elem_part(e) == p) add_elem_nodes(e, seen, out);
        }
      for (int n = 1; n <= get_node_count(); ++n)
        if (!seen[std::size_t(n)] && NODEID[n] % 100 == 0) {
          seen[std::size_t(n)] = 1;
          out.push_back(n);
        }
      return give(out, list, count);
    }
    default:
      return 0;
  }
}

int find_shared_nodes(const int* elems, int count, int*& shared, int& shared_count) {
  shared = nullptr;
  shared_count = 0;
  const int ne = get_elem_count();
  if (!elems || count < 1 || ne < 1) return 0;
  std::vector<char> listed(std::size_t(ne) + 1, 0);
  for (int i = 0; i < count; ++i)
    if (elems[i] >= 1 && elems[i] <= ne) listed[std::size_t(elems[i])] = 1;
  std::vector<int> others, own;
  std::vector<char> seen_other(std::size_t(get_node_count()) + 1, 0), seen_own(seen_other);
  bool any_other = false;
  for (int e = 1; e <= ne; ++e) {
    if (!elem_live(e)) continue;
    if (listed[std::size_t(e)]) {
      add_elem_nodes(e, seen_own, own);
    } else {
      any_other = true;
      add_elem_nodes(e, seen_other, others);
    }
  }
  if (!any_other) return 0;
  std::vector<int> out;
  for (int n : others)
    if (seen_own[std::size_t(n)]) out.push_back(n);
  return out.empty() ? 0 : give(out, shared, shared_count);
}

int split_shared_nodes(const int* elems, int count, const int* shared, int shared_count) {
  const int ne = get_elem_count(), before = get_node_count(), maxid = get_max_node_id();
  std::unordered_map<int, int> moved;
  for (int i = 0; i < shared_count; ++i) {
    float p[3];
    get_node_xyz(shared[i], p);
    const int a = add_node(p);
    if (a < 1) {
      drop_last_nodes(get_node_count() - before);
      set_max_node_id(maxid);
      return 0;
    }
    moved[shared[i]] = a;
  }
  std::vector<char> listed(std::size_t(ne) + 1, 0);
  for (int i = 0; i < count; ++i)
    if (elems[i] >= 1 && elems[i] <= ne) listed[std::size_t(elems[i])] = 1;
  for (int e = 1; e <= ne; ++e) {
    if (listed[std::size_t(e)] || !elem_live(e)) continue;
    int n = 0, nodes[8];
    if (get_elem_nodes(e, n, nodes) < 0) continue;
    bool changed = false;
    for (int k = 0; k < n; ++k) {
      auto it = moved.find(nodes[k]);
      if (it != moved.end()) nodes[k] = it->second, changed = true;
    }
    if (changed) set_elem_nodes(e, nodes);
  }
  return 1;
}

int transform_entities(int copy, int source, int target, const int* list, int count, int kind, int* copies,
                       int* results) {
  if (!list || count < 1) return 1;
  if (source < 0 || target < 0 || source == target) return 0;
  const int move = copy ? 0 : 1;
  int* made = nullptr;
  switch (kind) {
    case XFER_LINES:
      lcs2lcs_lines(-1, source, target, count, list, made, move);
      break;
    case XFER_SURFS:
      lcs2lcs_surfs(-1, source, target, count, list, made, move);
      break;
    case XFER_NODES:
      if (!copy) {
        lcs2lcs_nodes(source, target, count, list);
        break;
      }
      for (int i = 0; i < count; ++i) {
        float p[3];
        if (get_node_xyz(list[i], p) != 0) continue;
        const int a = add_node(p);
        if (a < 1) break;
        lcs2lcs_nodes(source, target, 1, &a);
      }
      break;
    case XFER_ELEMS:
      if (copy) {
        if (lcs2lcs_elems(-1, source, target, count, list, made, 0) >= 0 && made) {
          int n = 0;
          for (int i = 0; i < count; ++i)
            if (made[i] > 0 && copies) copies[n++] = made[i];
          if (results) results[0] += n;
        }
        break;
      }
      {
        int* shared = nullptr;
        int nshared = 0;
        if (find_shared_nodes(list, count, shared, nshared)) {
          print_msg(MSG_SHARED_NODES, "");
          int answer = 0;
          ask_yes_no_always(answer, SEPARATE_QUESTION, int(std::strlen(SEPARATE_QUESTION)));
          if (answer == 1) split_shared_nodes(list, count, shared, nshared);
          std::free(shared);
        }
      }
      lcs2lcs_elems(-1, source, target, count, list, made, 1);
      break;
    default:
      break;
  }
  std::free(made);
  return 1;
}
