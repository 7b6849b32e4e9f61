#include "translate/exchange_records.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "base/messages.h"
#include "geometry/boundary_surface.h"
#include "geometry/exchange_stream.h"
#include "geometry/item_list.h"
#include "graphics/primitives.h"
#include "model/store.h"

namespace {

constexpr int kLinePoints = 500;

// Room left in a pool: what may still be appended.
template <typename Pool>
long long room(const Pool& p) {
  return static_cast<long long>(p.cap) - p.n;
}

int line_first_pt(int a) { return a > 1 ? IDIV1000(LINEPK[a - 1]) + 1 : 1; }

void append_float3(StorePool<Float3, SLPXYZ_SLOTS>& pool, double x, double y, double z) {
  Float3& q = pool.v[++pool.n];
  q[0] = float(x), q[1] = float(y), q[2] = float(z);
}

}  // namespace

int add_exch_part(int* index, const char* name, int shown) {
  if (NPART >= PARTCAP || NPART >= PART_SLOTS) return -1;
  const int n = ++NPART;
  int colour = n > 1 ? GATTR[n - 1] + 4 : 1;
  if (colour > 13) colour = 1;
  GATTR[n] = colour;
  PARTON[n] = shown ? 1 : 0;
  PARTID[n] = ++MAXPID;
  PARTSER[n] = ++PSERCNT;
  PARTR3[n] = 4;
  std::memset(PARTNAME[n], 0, PARTNAME_LEN);
  if (name) std::memcpy(PARTNAME[n], name, strnlen(name, PARTNAME_LEN));
  if (CURPART < 1) CURPART = n;
  if (index) *index = n;
  return 1;
}

int store_exch_pts(const ExchPointList* list, int part) {
  if (!list || list->count < 1 || !list->pts) return 0;
  if (part < 1) part = 1;
  int remaining = list->count, from = 0, made = 0;
  while (remaining > 0) {
    const int c = std::min(remaining, kLinePoints);
    const char* fail = nullptr;
    if (NLINE + 1 > LINECAP) fail = "NUMBER OF LINES OVREFLOW";
    if (NLPT + c > LPTCAP) fail = "NUMBER OF POINTS OVREFLOW";
    if (fail) {
      add_msg_line(fail);
      return -1;
    }
    for (int k = 0; k < c; ++k) {
      const double* p = list->pts + 3 * std::size_t(from + k);
      float* q = LINEXYZ[++NLPT];
      q[0] = float(p[0]), q[1] = float(p[1]), q[2] = float(p[2]);
    }
    LINEPK[++NLINE] = NLPT * 1000 + part;
    ++made;
    if (c < remaining) {
      remaining -= c - 1;
      from += c - 1;
    } else {
      remaining -= c;
    }
  }
  return made;
}

int store_pt_node_list(const ListNode* head, int part) {
  int n = 0;
  for (const ListNode* p = head; p; p = p->next) ++n;
  if (n == 0) return 0;
  ExchPointList* list = create_exch_pts(n);
  if (!list) return -1;
  int k = 0;
  for (const ListNode* p = head; p; p = p->next, ++k) {
    const auto* pt = static_cast<const double*>(p->item);
    for (int c = 0; c < 3; ++c) list->pts[3 * k + c] = pt ? pt[c] : 0.0;
  }
  const int r = store_exch_pts(list, part);
  free_exch_pts(list);
  return r;
}

int store_exch_trim_surf(const ExchTrimSurface* t, int part) {
  if (!t || !check_exch_surface(t->surf) || !t->outer) return 0;
  const ExchSurface* s = t->surf;
  const ExchLoop* outer = t->outer;
  const int k = t->inner ? std::max(t->n_inner, 0) : 0;
  for (int i = 0; i < k; ++i)
    if (!t->inner[i] || t->inner[i]->count < 1 || !t->inner[i]->pts || !t->inner[i]->uv) return 0;
  if (outer->count < 1 || !outer->pts) return 0;
  if (part < 1) part = 1;
  const bool weighted = (s->flags & EXCH_RATIONAL) && s->weights;
  const long long np = static_cast<long long>(s->ncp_u) * s->ncp_v;
  const int h = outer->uv ? 2 : 1;
  long long inner_pts = 0;
  for (int i = 0; i < k; ++i) inner_pts += t->inner[i]->count;
  const long long reals = s->ncp_u + s->ncp_v + s->deg_u + s->deg_v + 6 + (weighted ? np : 0);
  const long long loops = h + 2LL * k;
  const long long loop_pts = h * static_cast<long long>(outer->count) + 2 * inner_pts;
  const char* fail = nullptr;
  if (NSURF + 1 > SURFCAP) fail = "NUMBER OF SURFACES OVERFLOWED";
  if (room(SIPOOL) < 5) fail = "NUMBER OF INTEGER PARAMETERS OVERFLOWED";
  if (room(SRPOOL) < reals) fail = "NUMBER OF REAL PARAMETERS OVERFLOWED";
  if (room(SCPXYZ) < np) fail = "NUMBER OF CONTROL POINTS OVERFLOWED";
  if (room(SLOOP) < loops) fail = "NUMBER OF BOUNDARIES OVERFLOWED";
  if (room(SLPXYZ) < loop_pts) fail = "NUMBER OF EDGE POINTS OVERFLOWED";
  if (fail) {
    add_msg_line(fail);
    return -1;
  }
  const int a = new_surface_record(0);
  int* rec = SURFREC[a];
  rec[1] = part;
  rec[6] = int(loops);
  rec[9] = t->trimmed ? 1 : 0;
  const bool cu = s->flags & (EXCH_CLOSED_U | EXCH_WRAP_U);
  const bool cv = s->flags & (EXCH_CLOSED_V | EXCH_WRAP_V);
  const int form = 1 + (cu ? 1 : 0) + (cv ? 2 : 0) + (weighted ? 10 : 0);
  const int header[5] = {s->ncp_u - 1, s->ncp_v - 1, s->deg_u, s->deg_v, form};
  for (int v : header) SIPOOL.v[++SIPOOL.n] = v;
  for (int i = 0; i < s->ncp_u + s->deg_u + 1; ++i) SRPOOL.v[++SRPOOL.n] = float(s->knots_u[i]);
  for (int i = 0; i < s->ncp_v + s->deg_v + 1; ++i) SRPOOL.v[++SRPOOL.n] = float(s->knots_v[i]);
  if (weighted)
    for (long long i = 0; i < np; ++i) SRPOOL.v[++SRPOOL.n] = float(s->weights[i]);
  for (double r : {s->u_min, s->u_max, s->v_min, s->v_max}) SRPOOL.v[++SRPOOL.n] = float(r);
  for (long long i = 0; i < np; ++i) {
    Float3& q = SCPXYZ.v[++SCPXYZ.n];
    for (int c = 0; c < 3; ++c) q[c] = float(s->ctrl_pts[3 * i + c]);
  }
  auto put_model = [](const ExchLoop* l) {
    for (int i = 0; i < l->count; ++i)
      append_float3(SLPXYZ, l->pts[3 * i], l->pts[3 * i + 1], l->pts[3 * i + 2]);
    SLOOP.v[++SLOOP.n] = SLPXYZ.n;
  };
  auto put_param = [](const ExchLoop* l) {
    for (int i = 0; i < l->count; ++i) append_float3(SLPXYZ, l->uv[2 * i], l->uv[2 * i + 1], 0.0);
    SLOOP.v[++SLOOP.n] = SLPXYZ.n;
  };
  put_model(outer);
  for (int i = 0; i < k; ++i) put_model(t->inner[i]);
  if (outer->uv) put_param(outer);
  for (int i = 0; i < k; ++i) put_param(t->inner[i]);
  return 1;
}

int count_model_lines() { return NLINE; }
int count_model_surfs() { return NSURF; }

int find_exch_part(const char* name) {
  if (!name) return 0;
  for (int i = 1; i <= NPART; ++i) {
    char stored[PARTNAME_LEN + 1] = {};
    std::memcpy(stored, PARTNAME[i], PARTNAME_LEN);
    if (std::strcmp(stored, name) == 0) return i;
  }
  return 0;
}

ExchPointList* load_line_pts(int a) {
  if (a < 1 || a > NLINE) return nullptr;
  const int first = line_first_pt(a), last = IDIV1000(LINEPK[a]);
  if (last < first) return nullptr;
  ExchPointList* l = create_exch_pts(last - first + 1);
  if (!l) return nullptr;
  for (int i = first; i <= last; ++i)
    for (int c = 0; c < 3; ++c) l->pts[3 * (i - first) + c] = LINEXYZ[i][c];
  return l;
}

ExchSurface* load_exch_surf(int a) {
  if (a < 1 || a > NSURF) return nullptr;
  const int* rec = SURFREC[a];
  const int hi = rec[3], ri = rec[4], ci = rec[5];
  if (hi < 1 || hi + 4 > SIPOOL.n) return nullptr;
  const int nu = SIPOOL.v[hi] + 1, nv = SIPOOL.v[hi + 1] + 1, pu = SIPOOL.v[hi + 2],
            pv = SIPOOL.v[hi + 3], form = SIPOOL.v[hi + 4];
  const bool weighted = form > 10;
  const long long np = static_cast<long long>(nu) * nv;
  if (nu < 1 || nv < 1 || pu < 0 || pv < 0 || ri < 1 || ci < 1 || ci - 1 + np > SCPXYZ.n ||
      ri - 1 + nu + nv + pu + pv + 6 + (weighted ? np : 0) > SRPOOL.n)
    return nullptr;
  ExchSurface* s = create_exch_surface(pu, pv, nu, nv, weighted ? 1 : 0);
  if (!check_exch_surface(s)) {
    free_exch_surface(s);
    return nullptr;
  }
  int r = ri;
  for (int i = 0; i < nu + pu + 1; ++i) s->knots_u[i] = SRPOOL.v[r++];
  for (int i = 0; i < nv + pv + 1; ++i) s->knots_v[i] = SRPOOL.v[r++];
  if (weighted)
    for (long long i = 0; i < np; ++i) s->weights[i] = SRPOOL.v[r++];
  s->u_min = SRPOOL.v[r++];
  s->u_max = SRPOOL.v[r++];
  s->v_min = SRPOOL.v[r++];
  s->v_max = SRPOOL.v[r++];
  for (long long i = 0; i < np; ++i)
    for (int c = 0; c < 3; ++c) s->ctrl_pts[3 * i + c] = SCPXYZ.v[ci + i][c];
  const int fm = weighted ? form - 10 : form;
  if (fm == 2 || fm == 4) s->flags |= EXCH_CLOSED_U;
  if (fm == 3 || fm == 4) s->flags |= EXCH_CLOSED_V;
  return s;
}

ExchLoop* load_exch_loop(int entry, int param_entry) {
  if (entry < 1 || entry > SLOOP.n) return nullptr;
  const int first = entry > 1 ? SLOOP.v[entry - 1] + 1 : 1, last = SLOOP.v[entry];
  const int n = last - first + 1;
  if (n < 1 || last > SLPXYZ.n) return nullptr;
  bool with_uv = false;
  int pfirst = 0;
  if (param_entry >= 2 && param_entry <= SLOOP.n) {
    pfirst = SLOOP.v[param_entry - 1] + 1;
    with_uv = SLPXYZ.n - pfirst + 1 >= n;
  }
  ExchLoop* l = create_exch_loop(n, with_uv ? 1 : 0);
  if (!l) return nullptr;
  for (int i = 0; i < n; ++i) {
    for (int c = 0; c < 3; ++c) l->pts[3 * i + c] = SLPXYZ.v[first + i][c];
    if (with_uv) {
      l->uv[2 * i] = SLPXYZ.v[pfirst + i][0];
      l->uv[2 * i + 1] = SLPXYZ.v[pfirst + i][1];
    }
  }
  return l;
}

ExchTrimSurface* load_trimmed_surf(int a) {
  ExchSurface* s = load_exch_surf(a);
  if (!s) return nullptr;
  ExchTrimSurface* t = create_exch_trim_surface();
  if (!t) {
    free_exch_surface(s);
    return nullptr;
  }
  t->surf = s;
  const int m = SURFREC[a][6], e = SURFREC[a][7];
  t->trimmed = m > 1 ? 1 : 0;
  if (m < 1) return t;
  const bool even = m % 2 == 0;
  t->outer = load_exch_loop(e, even ? e + (m + 1) / 2 : 0);
  if (m > 2) {
    const int k = (m - 1) / 2;
    t->inner = static_cast<ExchLoop**>(std::calloc(std::size_t(k), sizeof(ExchLoop*)));
    for (int i = 0; t->inner && i < k; ++i) {
      ExchLoop* l = load_exch_loop(e + 1 + i, e + (m + 1) / 2 + i + (even ? 1 : 0));
      if (l) t->inner[t->n_inner++] = l;
    }
  }
  return t;
}

void set_name_number(char* name, int n) {
  if (!name) return;
  char digits[16];
  int width = 0;
  if (n >= 0 && n <= 9) width = 1;
  else if (n >= 10 && n <= 99) width = 2;
  else if (n >= 100 && n <= 999) width = 3;
  else if (n >= 1000 && n <= 9999) width = 4;
  else if (n >= 10000 && n <= 99999) {
    width = 4;
    n %= 10000;
  }
  if (width == 0) {
    std::memcpy(name, "XXXxxxxx", PARTNAME_LEN);
    return;
  }
  std::snprintf(digits, sizeof digits, "%0*d", width, n);
  std::memcpy(name + PARTNAME_LEN - width, digits, std::size_t(width));
}
