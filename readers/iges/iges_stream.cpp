#include "readers/iges/iges_stream.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "geometry/exchange_stream.h"
#include "geometry/item_list.h"
#include "translate/exchange_records.h"

namespace {

struct ExchCollector {
  int part = 1;
  int line_status = 0;
  int surf_status = 0;
  int lines_added = 0;
  int surfs_added = 0;
  int phase = 0;
  int index = 0;
  int loop_count = 0;
  int nku = 0, nkv = 0, ncp = 0;
  ItemList pts{};
  ExchTrimSurface* pending = nullptr;
};

ExchCollector EC;
std::string GLOBALTEXT;

void clear_item() {
  list_free_items(&EC.pts);
  free_exch_trim_surface(EC.pending);
  EC.pending = nullptr;
  EC.phase = EC.index = EC.loop_count = EC.nku = EC.nkv = EC.ncp = 0;
}

// The loop that list entry j fills, and whether it takes parameter points.
ExchLoop* loop_for(int j, int n, bool& param) {
  ExchTrimSurface* t = EC.pending;
  const int k = t->n_inner;
  const bool even = EC.loop_count % 2 == 0;
  ExchLoop** slot = nullptr;
  param = false;
  if (j == 0) {
    slot = &t->outer;
  } else if (j <= k) {
    slot = &t->inner[j - 1];
  } else if (j == k + 1 && even) {
    slot = &t->outer, param = true;
  } else {
    const int i = even ? j - k - 1 : j - k;
    if (i < 1 || i > k) return nullptr;
    slot = &t->inner[i - 1], param = true;
  }
  if (!*slot) *slot = create_exch_loop(n, (slot == &t->outer) ? (even ? 1 : 0) : 1);
  return *slot;
}

void fill_loop() {
  const int n = list_count(&EC.pts);
  if (n <= 0 || EC.index >= EC.loop_count) return;
  bool param = false;
  ExchLoop* l = loop_for(EC.index, n, param);
  if (l) {
    int i = 0;
    for (ListNode* p = EC.pts.head; p && i < l->count; p = p->next, ++i) {
      const double* v = static_cast<const double*>(p->item);
      if (param) {
        if (!l->uv) break;
        l->uv[2 * i] = v[0], l->uv[2 * i + 1] = v[1];
      } else {
        l->pts[3 * i] = v[0], l->pts[3 * i + 1] = v[1], l->pts[3 * i + 2] = v[2];
      }
    }
    // A parameter loop shorter than its model loop repeats its last point,
    // so that no parameter point is left unset.
    if (param && l->uv && i > 0)
      for (; i < l->count; ++i) l->uv[2 * i] = l->uv[2 * i - 2], l->uv[2 * i + 1] = l->uv[2 * i - 1];
  }
  ++EC.index;
}

}  // namespace

void exch_begin_stream() {
  clear_item();
  EC = ExchCollector{};
}

void exch_end_stream() {
  exch_flush_item();
  clear_item();
}

void exch_begin_part(const char* name, int len) {
  if (!name || len < 1) return;
  exch_flush_item();
  clear_item();
  char part[9];
  std::memset(part, ' ', 8);
  part[8] = '\0';
  std::memcpy(part, name, std::min(len, 8));
  int index = find_exch_part(part);
  if (index <= 0 && add_exch_part(&index, part, std::strcmp(part, "BLANKPAR") == 0 ? 0 : 1) != 1) index = 0;
  if (index > 0) EC.part = index;
}

void exch_begin_line() {
  exch_flush_item();
  if (EC.phase != 1) clear_item();
  EC.phase = 1;
}

void exch_begin_surface(int k1, int k2, int m1, int m2, int l, int stype) {
  exch_flush_item();
  clear_item();
  ExchSurface* s = create_exch_surface(m1, m2, k1 + 1, k2 + 1, stype > 10 ? 1 : 0);
  if (!s) return;
  if (!s->ctrl_pts) {
    free_exch_surface(s);
    return;
  }
  ExchTrimSurface* t = create_exch_trim_surface();
  if (!t) {
    free_exch_surface(s);
    return;
  }
  // The closed kinds travel with the surface.
  const int kind = stype > 10 ? stype - 10 : stype;
  if (kind == 2 || kind == 4) s->flags |= EXCH_CLOSED_U;
  if (kind == 3 || kind == 4) s->flags |= EXCH_CLOSED_V;
  std::fill(s->ctrl_pts, s->ctrl_pts + 3 * s->ncp_u * s->ncp_v, 0.0);
  t->surf = s;
  t->trimmed = l > 1 ? 1 : 0;
  t->n_inner = std::max((l - 1) / 2, 0);
  if (t->n_inner > 0) {
    t->inner = static_cast<ExchLoop**>(std::calloc(std::size_t(t->n_inner), sizeof(ExchLoop*)));
    if (!t->inner) {
      free_exch_trim_surface(t);
      return;
    }
  }
  EC.pending = t;
  EC.loop_count = l;
  EC.nku = k1 + 1 + m1 + 1;
  EC.nkv = k2 + 1 + m2 + 1;
  EC.ncp = (k1 + 1) * (k2 + 1);
  EC.index = 0;
  EC.phase = 2;
}

void exch_put_values(double v1, double v2, double v3, int n) {
  if (n < 1) return;
  const double v[3] = {v1, n >= 2 ? v2 : 0.0, n >= 3 ? v3 : 0.0};
  if (EC.phase == 1) {
    auto* p = static_cast<double*>(std::malloc(3 * sizeof(double)));
    if (!p) return;
    std::memcpy(p, v, sizeof v);
    if (!list_append(&EC.pts, p)) std::free(p);
    return;
  }
  if (EC.phase < 2 || !EC.pending || !EC.pending->surf) return;
  ExchSurface* s = EC.pending->surf;
  auto fill = [&](double* arr, int cap, int next_phase) {
    for (int k = 0; k < std::min(n, 3) && EC.index < cap; ++k) arr[EC.index++] = v[k];
    if (EC.index >= cap) EC.index = 0, EC.phase = next_phase;
  };
  switch (EC.phase) {
    case 2:
      fill(s->knots_u, EC.nku, 3);
      break;
    case 3:
      fill(s->knots_v, EC.nkv, s->weights ? 4 : 5);
      break;
    case 4:
      fill(s->weights, EC.ncp, 5);
      break;
    case 5:
      s->ctrl_pts[3 * EC.index] = v1;
      if (n >= 2) s->ctrl_pts[3 * EC.index + 1] = v2;
      if (n >= 3) s->ctrl_pts[3 * EC.index + 2] = v3;
      if (++EC.index >= EC.ncp) EC.index = 0, EC.phase = 6;
      break;
    case 6:
      s->u_min = v1;
      if (n >= 2) s->u_max = v2;
      EC.index = 0, EC.phase = 7;
      break;
    case 7:
      s->v_min = v1;
      if (n >= 2) s->v_max = v2;
      EC.index = 0, EC.phase = 1;
      break;
    default:
      break;
  }
}

void exch_flush_item() {
  if (EC.phase != 1) return;
  if (!EC.pending) {
    if (EC.line_status >= 0) {
      EC.line_status = store_pt_node_list(EC.pts.head, EC.part);
      if (EC.line_status > 0) EC.lines_added += EC.line_status;
    }
    list_free_items(&EC.pts);
    EC.phase = 0;
    return;
  }
  fill_loop();
  list_free_items(&EC.pts);
  if (EC.index >= EC.loop_count) {
    if (EC.surf_status >= 0) {
      EC.surf_status = store_exch_trim_surf(EC.pending, EC.part);
      if (EC.surf_status > 0) ++EC.surfs_added;
    }
    EC.phase = 0;
  }
}

int exch_output_failed() { return EC.surf_status < 0 ? 1 : 0; }

const char* exch_global_text() { return GLOBALTEXT.c_str(); }

void exch_keep_global_text(const char* text) { GLOBALTEXT = text ? std::string(text).substr(0, 2047) : std::string(); }
