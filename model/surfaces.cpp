#include "model/surfaces.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/messages.h"
#include "dieface/nurbs_records.h"
#include "edit/edit_kernel_hooks.h"
#include "geometry/geometry_base.h"
#include "geometry/line_surface.h"
#include "model/lines.h"
#include "model/store.h"

namespace {

bool surf_ok(int a) { return a >= 1 && a <= NSURF && a <= SURF_SLOTS; }
int* rec(int a) { return SURFREC[a]; }

// Model-space loops of a surface with e loop entries.
int model_loops(int e) { return e % 2 ? (e + 1) / 2 : e / 2; }

// Is loop k one of surface a's loops?
bool loop_of(int a, int k) {
  if (!surf_ok(a)) return false;
  const int w8 = rec(a)[7], e = rec(a)[6];
  return e > 0 && k >= w8 && k <= w8 + e - 1;
}

int pool_room(int used, int cap, int slots) { return std::min(cap, slots) - used; }

void refuse(int number) {
  ring_bell();
  store_msg(number, "");
}

// Largest surface ID in use and MAXSID: the next ID.
int next_surf_id() {
  int m = MAXSID;
  for (int i = 1; i <= NSURF && i <= SURF_SLOTS; ++i) m = std::max(m, rec(i)[0]);
  return m + 1;
}

int iso_count(int n) { return n > 22 ? 20 : 5; }

void append_pt(DynArray* list, const float* p, bool flat) {
  append_dyn_array_float(list, p[0]);
  append_dyn_array_float(list, p[1]);
  append_dyn_array_float(list, flat ? 0.0f : p[2]);
}

void append_loop(DynArray* list, int k, bool flat) {
  int f = 0, l = 0;
  if (!list || !sloop_range(k, f, l)) return;
  for (int p = f; p <= l; ++p) append_pt(list, SLPXYZ.v[p], flat);
}

// Surface IDs of a list resolved to indices among the live surfaces.
int index_of_id(int id) {
  for (int i = 1; i <= NSURF && i <= SURF_SLOTS; ++i)
    if (rec(i)[0] == id && rec(i)[1] > 0) return i;
  return -1;
}

int listed_surf(const DynArray* list, int k, int by_index) {
  const int v = get_dyn_array_int(list, k);
  if (by_index > 0) return surf_ok(v) ? v : -1;
  return index_of_id(v);
}

}  // namespace

// ---------------------------------------------------------------------------
// Records.

int get_surf_count() { return NSURF; }
int get_surf_part(int a) { return surf_ok(a) ? rec(a)[1] : 0; }
int get_surf_part_raw(int a) { return rec(a)[1]; }

int set_surf_part(int a, int part) {
  if (!surf_ok(a)) return 0;
  rec(a)[1] = part;
  return 1;
}

int get_surf_id(int a) { return surf_ok(a) ? rec(a)[0] : -1; }

int set_surf_id(int i, int id) {
  if (i > NSURF || i > SURF_SLOTS) return -1;
  if (i > 0) rec(i)[0] = id;
  MAXSID = std::max(MAXSID, id);
  return 1;
}

void set_max_surf_id(int id) { MAXSID = id; }

int update_max_surf_id() {
  for (int i = 1; i <= NSURF && i <= SURF_SLOTS; ++i) MAXSID = std::max(MAXSID, rec(i)[0]);
  return MAXSID;
}

int find_surf_by_id(int id) {
  if (id <= 0) return -1;
  if (id < NSURF && rec(id)[0] == id) return id;
  for (int i = 1; i <= NSURF && i <= SURF_SLOTS; ++i)
    if (rec(i)[0] == id) return i;
  return -1;
}

int get_surf_parts_of_list(const DynArray* list, DynArray* out, int by_index) {
  const int n = get_dyn_array_count(list);
  for (int k = 0; k < n; ++k) {
    const int a = listed_surf(list, k, by_index);
    if (a < 0 && by_index <= 0) return -1;
    append_dyn_array_int(out, get_surf_part(a));
  }
  return 1;
}

int set_surf_parts_from_list(const DynArray* list, const DynArray* parts, int by_index) {
  const int n = std::min(get_dyn_array_count(list), get_dyn_array_count(parts));
  for (int k = 0; k < n; ++k) {
    const int a = listed_surf(list, k, by_index);
    if (a > 0) rec(a)[1] = get_dyn_array_int(parts, k);
  }
  return 1;
}

int set_surf_parts(const DynArray* list, int part, int by_index) {
  const int n = get_dyn_array_count(list);
  for (int k = 0; k < n; ++k) {
    const int a = listed_surf(list, k, by_index);
    if (a > 0) rec(a)[1] = part;
  }
  return 1;
}

int get_surf_state(int a) { return surf_ok(a) ? rec(a)[9] : 0; }
void set_surf_state(int a, int v) {
  if (surf_ok(a)) rec(a)[9] = v;
}

void set_surf_meshed(int a, int meshed) {
  if (!surf_ok(a)) return;
  int& s = rec(a)[9];
  if (meshed == 1) {
    if (s == 0) s = -10;
    else if (s == 1) s = 10;
  } else if (meshed == 0) {
    if (s == 10) s = 1;
    else if (s == -10) s = 0;
  }
}

// ---------------------------------------------------------------------------
// Loops.

int get_surf_loop_entries(int a) { return surf_ok(a) ? rec(a)[6] : 0; }
int get_surf_3d_loop_count(int a) { return model_loops(get_surf_loop_entries(a)); }
int surf_has_outer_uv_loop(int a) { return get_surf_loop_entries(a) % 2 == 0 ? 1 : 0; }

int get_loop_first_pt(int a, int k, float* out) {
  int f = 0, l = 0;
  if (!loop_of(a, k) || !sloop_range(k, f, l) || l < f) return -1;
  std::memcpy(out, SLPXYZ.v[f], sizeof(float) * 3);
  return 1;
}

int copy_loop_pts(int a, int k, float*& out, int& count) {
  out = nullptr;
  count = 0;
  int f = 0, l = 0;
  if (!loop_of(a, k) || !sloop_range(k, f, l)) return -1;
  const int n = l - f + 1;
  out = static_cast<float*>(std::calloc(std::size_t(n + 1) * 3, sizeof(float)));
  if (!out) return -1;
  if (n > 0) std::memcpy(out, SLPXYZ.v[f], sizeof(float) * 3 * std::size_t(n));
  count = n;
  return 1;
}

int get_loop_span(int, int k, float& out) {
  out = 0.0f;
  int f = 0, l = 0;
  if (!sloop_range(k, f, l)) return 0;
  double best = 0.0;
  for (int i = f; i < l; ++i)
    for (int j = i + 1; j < l; ++j) {
      double dx = double(SLPXYZ.v[i][0]) - SLPXYZ.v[j][0];
      double dy = double(SLPXYZ.v[i][1]) - SLPXYZ.v[j][1];
      double dz = double(SLPXYZ.v[i][2]) - SLPXYZ.v[j][2];
      best = std::max(best, dx * dx + dy * dy + dz * dz);
    }
  out = float(std::sqrt(best));
  return 0;
}

int list_inner_loops(int a, int* out, int& count) {
  count = 0;
  if (!surf_ok(a)) return -1;
  const int e = rec(a)[6], w8 = rec(a)[7], m3 = model_loops(e);
  if (m3 - 1 <= 0) return -1;
  count = m3 - 1;
  for (int j = 1; j <= count; ++j) {
    out[j - 1] = w8 + j;
    out[count + j - 1] = w8 + j + (e % 2 == 0 ? m3 : m3 - 1);
  }
  return 1;
}

int get_surf_loop_pts(int a, DynArray* model_pts, DynArray* param_pts) {
  if (!surf_ok(a)) return -1;
  const int e = rec(a)[6], w8 = rec(a)[7];
  if (e <= 0) return 0;
  append_loop(model_pts, w8, false);
  if (e % 2) return 0;
  // The parameter loops follow the e / 2 model-space loops.
  append_loop(param_pts, w8 + e / 2, true);
  return 1;
}

int append_surf_loop_floats(int a, DynArray* list) {
  if (!surf_ok(a)) return -1;
  const int m3 = model_loops(rec(a)[6]), w8 = rec(a)[7];
  int n = 0;
  for (int k = w8; k < w8 + m3; ++k) {
    int f = 0, l = 0;
    if (!sloop_range(k, f, l)) break;
    append_loop(list, k, false);
    n += l - f + 1;
  }
  return n;
}

int get_surf_outer_loop_3pts(int a, float* out) {
  int f = 0, l = 0;
  if (!surf_ok(a) || rec(a)[6] <= 0 || !sloop_range(rec(a)[7], f, l)) return -1;
  const int n = l - f;
  if (n < 3) return -1;
  int second = f + n / 3 - 2, third = f + 2 * n / 3 - 1;
  // Short loops: the spacing above would repeat or precede the first point.
  if (second <= f || third <= second) second = f + n / 3, third = f + 2 * n / 3;
  const int at[3] = {f, second, third};
  for (int k = 0; k < 3; ++k) std::memcpy(out + 3 * k, SLPXYZ.v[at[k]], sizeof(float) * 3);
  return 1;
}

int list_shown_surfs(DynArray* list) {
  if (!list) return -1;
  if (SHOWSF == 0) return 0;
  int n = 0;
  for (int i = 1; i <= NSURF && i <= SURF_SLOTS; ++i) {
    const int p = rec(i)[1];
    if (p >= 1 && p <= NPART && PARTON[p]) {
      append_dyn_array_int(list, i);
      ++n;
    }
  }
  return n;
}

int count_shown_surfs() {
  if (SHOWSF == 0) return 0;
  int n = 0;
  for (int i = 1; i <= NSURF && i <= SURF_SLOTS; ++i) {
    const int p = rec(i)[1];
    if (p >= 1 && p <= NPART && PARTON[p]) ++n;
  }
  return n;
}

int add_line_from_loop(int a, int k) {
  int f = 0, l = 0;
  if (!loop_of(a, k) || !sloop_range(k, f, l) || l < f) return -1;
  std::vector<float> pts(&SLPXYZ.v[f][0], &SLPXYZ.v[f][0] + 3 * std::size_t(l - f + 1));
  return add_line(rec(a)[1], l - f + 1, pts.data(), 1);
}

// ---------------------------------------------------------------------------
// Deletion.

void delete_db_surf(int a, int compact) {
  if (!surf_ok(a)) return;
  rec(a)[1] = 0;
  if (compact == 1) COMPACTSURFS(ELEMREC);
}

void delete_db_surf_list(const DynArray* list, int compact) {
  const int n = get_dyn_array_count(list);
  for (int k = 0; k < n; ++k) {
    const int a = get_dyn_array_int(list, k);
    if (surf_ok(a)) rec(a)[1] = 0;
  }
  if (compact == 1) COMPACTSURFS(ELEMREC);
}

void compact_surfs() { COMPACTSURFS(ELEMREC); }

// ---------------------------------------------------------------------------
// Conversion.

namespace {

double* new_doubles(std::size_t n) { return static_cast<double*>(std::calloc(n ? n : 1, sizeof(double))); }

// Appends loop k of the pools to the three (or two) loop lists.
bool load_loop(NurbsSurface* s, int k, bool param) {
  int f = 0, l = 0;
  if (!sloop_range(k, f, l)) return false;
  const int n = l - f + 1;
  std::vector<double> c[3];
  for (int d = 0; d < 3; ++d) {
    c[d].resize(std::size_t(std::max(n, 0)));
    for (int p = 0; p < n; ++p) c[d][std::size_t(p)] = SLPXYZ.v[f + p][d];
  }
  if (param)
    return append_nurbs_loop(s->loops_u, c[0].data(), n) >= 0 &&
           append_nurbs_loop(s->loops_v, c[1].data(), n) >= 0;
  return append_nurbs_loop(s->loops_x, c[0].data(), n) >= 0 &&
         append_nurbs_loop(s->loops_y, c[1].data(), n) >= 0 &&
         append_nurbs_loop(s->loops_z, c[2].data(), n) >= 0;
}

void free_record(NurbsSurface* s) {
  free_nurbs_surf(s);
  std::free(s);
}

}  // namespace

NurbsSurface* get_db_surf_nurbs(int a, int loop_mode) {
  if (a <= 0 || !surf_ok(a) || rec(a)[3] <= 0) return nullptr;
  const SurfExtent x = surf_extent(a);
  if (!x.header_ok) return nullptr;
  auto* s = static_cast<NurbsSurface*>(std::calloc(1, sizeof(NurbsSurface)));
  if (!s) return nullptr;
  init_nurbs_surf(s);
  s->num_u = x.nu;
  s->num_v = x.nv;
  s->degree_u = x.du;
  s->degree_v = x.dv;
  s->closed_u = (x.form == 2 || x.form == 4 || x.form == 12 || x.form == 14) ? 1 : 0;
  s->closed_v = (x.form == 3 || x.form == 4 || x.form == 13 || x.form == 14) ? 1 : 0;
  s->polynomial = x.rational ? 0 : 1;

  const std::size_t ncp = std::size_t(x.ncp), nku = std::size_t(x.nu + x.du + 1),
                    nkv = std::size_t(x.nv + x.dv + 1);
  s->ctrl_x = new_doubles(ncp);
  s->ctrl_y = new_doubles(ncp);
  s->ctrl_z = new_doubles(ncp);
  s->knots_u = new_doubles(nku);
  s->knots_v = new_doubles(nkv);
  if (x.rational) s->weights = new_doubles(ncp);
  if (!s->ctrl_x || !s->ctrl_y || !s->ctrl_z || !s->knots_u || !s->knots_v ||
      (x.rational && !s->weights)) {
    free_record(s);
    return nullptr;
  }
  const float* r = &SRPOOL.v[rec(a)[4]];
  for (std::size_t k = 0; k < nku; ++k) s->knots_u[k] = *r++;
  for (std::size_t k = 0; k < nkv; ++k) s->knots_v[k] = *r++;
  if (x.rational)
    for (int j = 0; j < x.nv; ++j)
      for (int i = 0; i < x.nu; ++i) s->weights[i * x.nv + j] = *r++;
  s->u_start = r[0];
  s->u_end = r[1];
  s->v_start = r[2];
  s->v_end = r[3];
  const int cs = rec(a)[5];
  for (int j = 0, c = 0; j < x.nv; ++j)
    for (int i = 0; i < x.nu; ++i, ++c) {
      const float* p = SCPXYZ.v[cs + c];
      s->ctrl_x[i * x.nv + j] = p[0];
      s->ctrl_y[i * x.nv + j] = p[1];
      s->ctrl_z[i * x.nv + j] = p[2];
    }

  s->trim_state = rec(a)[9];
  const int e = x.loops_ok ? x.nloop : 0, w8 = rec(a)[7];
  const int m3 = model_loops(e);
  s->even_loop_lines = e % 2 == 0 ? 1 : 0;
  bool ok = true;
  for (int k = 0; k < m3 && ok; ++k) {
    ok = load_loop(s, w8 + k, false);
    s->num_loops += 1;
  }
  if (ok && loop_mode == 0 && e % 2) {
    const double us[4] = {0, 1, 1, 0}, vs[4] = {0, 0, 1, 1};
    ok = append_nurbs_loop(s->loops_u, us, 4) >= 0 && append_nurbs_loop(s->loops_v, vs, 4) >= 0;
    s->num_loops += 1;
  }
  for (int k = m3; k < e && ok; ++k) {
    ok = load_loop(s, w8 + k, true);
    s->num_loops += 1;
  }
  if (ok && loop_mode == 1 && e % 2) ok = rebuild_surf_outer_loop(s) >= 0;
  if (!ok) {
    free_record(s);
    return nullptr;
  }
  return s;
}

namespace {

int list_count(const DynArray* list) { return list ? std::max(list->count, 0) : 0; }

const DynArray* loop_item(const DynArray* list, int k) {
  return static_cast<const DynArray*>(get_dyn_array_ptr(list, k));
}

double loop_value(const DynArray* list, int k, int p) {
  return get_dyn_array_double(loop_item(list, k), p);
}

// Points of loop k of a group of coordinate lists: the shortest of them.
int loop_points(const DynArray* const* lists, int nlists, int k) {
  int n = -1;
  for (int c = 0; c < nlists; ++c) {
    const DynArray* item = loop_item(lists[c], k);
    const int m = item ? std::max(item->count, 0) : 0;
    n = n < 0 ? m : std::min(n, m);
  }
  return std::max(n, 0);
}

// A surface record prepared for appending: the words, the header, reals,
// control points and the loop entries, all checked against the pools
// before anything is written.
struct NewSurf {
  int words[SURFREC_WORDS]{};
  int header[5]{};
  bool has_header = false;
  std::vector<float> reals;
  std::vector<std::array<float, 3>> cps;
  std::vector<int> loop_sizes;
  std::vector<std::array<float, 3>> pts;
};

// Appends the prepared surface; -1 after the store-full messages (the
// store unchanged), else the new index.
int append_new_surf(NewSurf& ns) {
  if (NSURF + 1 >= SURFCAP || NSURF + 1 > SURF_SLOTS) {
    int cap = SURFCAP;
    EXTSURF(1, cap);
    refuse(101013);
    return -1;
  }
  const long long nreal = ns.reals.size(), ncp = ns.cps.size(), nloop = ns.loop_sizes.size(),
                  npts = ns.pts.size();
  if ((ns.has_header && pool_room(SIPOOL.n, SIPOOL.cap, SIPOOL_SLOTS) < 5) ||
      pool_room(SRPOOL.n, SRPOOL.cap, SRPOOL_SLOTS) < nreal ||
      pool_room(SCPXYZ.n, SCPXYZ.cap, SCPXYZ_SLOTS) < ncp ||
      pool_room(SLOOP.n, SLOOP.cap, SLOOP_SLOTS) < std::max(nloop, 1LL)) {
    refuse(101015);
    return -1;
  }
  if (pool_room(SLPXYZ.n, SLPXYZ.cap, SLPXYZ_SLOTS) < npts) {
    int cap = SLPXYZ.cap;
    EXTTRIMPT(int(std::min(npts, 1LL << 30)), cap);
    refuse(101017);
    return -1;
  }
  const int a = NSURF + 1;
  int* w = rec(a);
  std::memcpy(w, ns.words, sizeof ns.words);
  w[0] = next_surf_id();
  MAXSID = w[0];
  if (ns.has_header) {
    w[3] = SIPOOL.n + 1;
    w[4] = SRPOOL.n + 1;
    w[5] = SCPXYZ.n + 1;
    std::copy(ns.header, ns.header + 5, &SIPOOL.v[SIPOOL.n + 1]);
    std::copy(ns.reals.begin(), ns.reals.end(), &SRPOOL.v[SRPOOL.n + 1]);
    for (std::size_t c = 0; c < ns.cps.size(); ++c)
      std::memcpy(SCPXYZ.v[SCPXYZ.n + 1 + int(c)], ns.cps[c].data(), sizeof(float) * 3);
    SIPOOL.n += 5;
    SRPOOL.n += int(nreal);
    SCPXYZ.n += int(ncp);
  } else {
    w[3] = w[4] = w[5] = 0;
  }
  w[6] = int(nloop);
  w[7] = SLOOP.n + 1;
  int at = SLPXYZ.n, p = 0;
  for (std::size_t k = 0; k < ns.loop_sizes.size(); ++k) {
    for (int q = 0; q < ns.loop_sizes[k]; ++q, ++p)
      std::memcpy(SLPXYZ.v[at + 1 + q], ns.pts[std::size_t(p)].data(), sizeof(float) * 3);
    at += ns.loop_sizes[k];
    SLOOP.v[SLOOP.n + 1 + int(k)] = at;
  }
  SLOOP.n += int(nloop);
  SLPXYZ.n = at;
  SURFISO[a] = -1;
  NSURF = a;
  return a;
}

}  // namespace

int add_db_surf(int part, const NurbsSurface* s) {
  if (!s || part <= 0) return -1;
  if (s->num_u < 1 || s->num_v < 1 || s->degree_u < 0 || s->degree_v < 0 || !s->knots_u ||
      !s->knots_v || !s->ctrl_x || !s->ctrl_y || !s->ctrl_z || (s->polynomial != 1 && !s->weights))
    return -1;
  if (static_cast<long long>(s->num_u) * s->num_v > SCPXYZ_SLOTS ||
      static_cast<long long>(s->num_u) + s->degree_u > SRPOOL_SLOTS ||
      static_cast<long long>(s->num_v) + s->degree_v > SRPOOL_SLOTS)
    return -1;

  const DynArray* xyz[3] = {s->loops_x, s->loops_y, s->loops_z};
  const DynArray* uv[2] = {s->loops_u, s->loops_v};
  const int nmodel = std::min({list_count(xyz[0]), list_count(xyz[1]), list_count(xyz[2])});
  const int nparam = std::min(list_count(uv[0]), list_count(uv[1]));
  const bool as_is = s->even_loop_lines && s->num_loops != 1;
  if (!as_is && (s->num_loops <= 0 || nmodel == 0)) {
    const int keep = new_surf_part;
    new_surf_part = part;
    const int a = add_nurbs_surf_to_model(s);
    new_surf_part = keep;
    return a;
  }
  const int skip = as_is ? 0 : std::min(nparam, 1);  // the implicit outer loop

  NewSurf ns;
  const bool rational = s->polynomial != 1;
  const int nu = s->num_u, nv = s->num_v;
  ns.words[1] = part;
  ns.words[2] = 1;
  ns.words[8] = iso_count(nv) * 1000 + iso_count(nu);
  ns.words[9] = (as_is || s->num_loops > 2) ? 1 : 0;
  ns.has_header = true;
  ns.header[0] = nu - 1;
  ns.header[1] = nv - 1;
  ns.header[2] = s->degree_u;
  ns.header[3] = s->degree_v;
  ns.header[4] = rational ? 11 : 1;
  for (int k = 0; k < nu + s->degree_u + 1; ++k) ns.reals.push_back(float(s->knots_u[k]));
  for (int k = 0; k < nv + s->degree_v + 1; ++k) ns.reals.push_back(float(s->knots_v[k]));
  if (rational)
    for (int j = 0; j < nv; ++j)
      for (int i = 0; i < nu; ++i) ns.reals.push_back(float(s->weights[i * nv + j]));
  for (double r : {s->u_start, s->u_end, s->v_start, s->v_end}) ns.reals.push_back(float(r));
  for (int j = 0; j < nv; ++j)
    for (int i = 0; i < nu; ++i) {
      const int at = i * nv + j;
      ns.cps.push_back({float(s->ctrl_x[at]), float(s->ctrl_y[at]), float(s->ctrl_z[at])});
    }
  for (int k = 0; k < nmodel; ++k) {
    const int n = loop_points(xyz, 3, k);
    ns.loop_sizes.push_back(n);
    for (int p = 0; p < n; ++p)
      ns.pts.push_back({float(loop_value(xyz[0], k, p)), float(loop_value(xyz[1], k, p)),
                        float(loop_value(xyz[2], k, p))});
  }
  for (int k = skip; k < nparam; ++k) {
    const int n = loop_points(uv, 2, k);
    ns.loop_sizes.push_back(n);
    for (int p = 0; p < n; ++p)
      ns.pts.push_back({float(loop_value(uv[0], k, p)), float(loop_value(uv[1], k, p)), 0.0f});
  }
  return append_new_surf(ns);
}

int project_pts_on_db_surf(int a, const float* points, float* uv, int n) {
  if (!uv || n <= 0) return -1;
  std::fill(uv, uv + 2 * std::size_t(n), 0.0f);
  if (!points) return -1;
  NurbsSurface* s = get_db_surf_nurbs(a, 0);
  if (!s) return -1;
  const std::size_t count = std::size_t(n);
  std::vector<double> x(count), y(count), z(count), u(count), v(count);
  for (int k = 0; k < n; ++k) {
    x[std::size_t(k)] = points[3 * k];
    y[std::size_t(k)] = points[3 * k + 1];
    z[std::size_t(k)] = points[3 * k + 2];
  }
  const int st = project_pts_to_surf_uv(s, x.data(), y.data(), z.data(), n, u.data(), v.data());
  free_record(s);
  if (st < 0) return -1;
  for (int k = 0; k < n; ++k) {
    uv[2 * k] = float(u[std::size_t(k)]);
    uv[2 * k + 1] = float(v[std::size_t(k)]);
  }
  return 1;
}

int add_surf_loops_from_lines(int a, const DynArray* lines) {
  if (!surf_ok(a) || !lines) return -1;
  const int e = rec(a)[6], w8 = rec(a)[7], m3 = model_loops(e);
  if (get_dyn_array_count(lines) != e || e <= 0) return -1;
  // The new loops, built aside.
  std::vector<int> sizes;
  std::vector<float> pts;
  for (int i = 0; i < e; ++i) {
    const int line = get_dyn_array_int(lines, i);
    const std::size_t start = pts.size();
    if (line == 0) {
      int f = 0, l = 0;
      if (!sloop_range(w8 + i, f, l)) return -1;
      for (int p = f; p < l; ++p) pts.insert(pts.end(), SLPXYZ.v[p], SLPXYZ.v[p] + 3);
      if (l >= f) pts.insert(pts.end(), SLPXYZ.v[f], SLPXYZ.v[f] + 3);
    } else {
      int f = 0, l = 0;
      if (line < 0 || line > NLINE || get_line_pt_range(line, f, l) < 0 || l < f || l > NLPT)
        return -1;
      for (int p = f; p <= l; ++p) pts.insert(pts.end(), LINEXYZ[p], LINEXYZ[p] + 3);
      if (i >= m3) {
        const int n = l - f + 1;
        std::vector<float> uvs(2 * std::size_t(n));
        if (project_pts_on_db_surf(a, &pts[start], uvs.data(), n) < 0) return -1;
        for (int p = 0; p < n; ++p) {
          pts[start + 3 * std::size_t(p)] = uvs[2 * std::size_t(p)];
          pts[start + 3 * std::size_t(p) + 1] = uvs[2 * std::size_t(p) + 1];
          pts[start + 3 * std::size_t(p) + 2] = 0.0f;
        }
      }
    }
    sizes.push_back(int((pts.size() - start) / 3));
  }
  const long long npts = static_cast<long long>(pts.size() / 3);
  if (pool_room(SLOOP.n, SLOOP.cap, SLOOP_SLOTS) < e) {
    refuse(101015);
    return -1;
  }
  if (pool_room(SLPXYZ.n, SLPXYZ.cap, SLPXYZ_SLOTS) < npts) {
    int cap = SLPXYZ.cap;
    EXTTRIMPT(int(npts), cap);
    refuse(101017);
    return -1;
  }
  rec(a)[7] = SLOOP.n + 1;
  std::memcpy(SLPXYZ.v[SLPXYZ.n + 1], pts.data(), sizeof(float) * pts.size());
  int at = SLPXYZ.n;
  for (int i = 0; i < e; ++i) {
    at += sizes[std::size_t(i)];
    SLOOP.v[SLOOP.n + 1 + i] = at;
  }
  SLOOP.n += e;
  SLPXYZ.n = at;
  return 1;
}

// ---------------------------------------------------------------------------
// Snapshots.

void free_surf_snapshot(SurfSnapshot* snap) {
  if (!snap) return;
  std::free(snap->reals);
  std::free(snap->cp);
  std::free(snap->loop_pts);
  std::free(snap->pts);
  std::free(snap);
}

SurfSnapshot* snapshot_db_surf(int a) {
  if (!surf_ok(a)) return nullptr;
  const SurfExtent x = surf_extent(a);
  auto* snap = static_cast<SurfSnapshot*>(std::calloc(1, sizeof(SurfSnapshot)));
  if (!snap) return nullptr;
  std::memcpy(snap->rec, rec(a), sizeof snap->rec);
  const int e = x.loops_ok ? x.nloop : 0;
  const int npts = e > 0 ? x.last_pt - x.first_pt + 1 : 0;
  snap->reals = static_cast<float*>(std::calloc(std::size_t(x.nreal) + 1, sizeof(float)));
  snap->cp = static_cast<float(*)[3]>(std::calloc(std::size_t(x.ncp) + 1, sizeof(float) * 3));
  snap->loop_pts = static_cast<int*>(std::calloc(std::size_t(e) + 1, sizeof(int)));
  snap->pts = static_cast<float(*)[3]>(std::calloc(std::size_t(npts) + 1, sizeof(float) * 3));
  if (!snap->reals || !snap->cp || !snap->loop_pts || !snap->pts) {
    free_surf_snapshot(snap);
    return nullptr;
  }
  if (x.header_ok) {
    std::copy(&SIPOOL.v[rec(a)[3]], &SIPOOL.v[rec(a)[3]] + 5, snap->header);
    snap->nreal = x.nreal;
    snap->ncp = x.ncp;
    std::copy(&SRPOOL.v[rec(a)[4]], &SRPOOL.v[rec(a)[4]] + x.nreal, snap->reals);
    std::memcpy(snap->cp, SCPXYZ.v[rec(a)[5]], sizeof(float) * 3 * std::size_t(x.ncp));
  }
  snap->nloop = e;
  for (int k = 0; k < e; ++k) {
    int f = 0, l = 0;
    sloop_range(rec(a)[7] + k, f, l);
    snap->loop_pts[k] = l - f + 1;
    if (l >= f)
      std::memcpy(snap->pts[snap->npts], SLPXYZ.v[f], sizeof(float) * 3 * std::size_t(l - f + 1));
    snap->npts += l - f + 1;
  }
  snap->rec[6] = e;
  return snap;
}

int restore_db_surf_pts(int a, const SurfSnapshot* snap) {
  if (!surf_ok(a) || !snap) return -1;
  const SurfExtent x = surf_extent(a);
  // The snapshot must be of a surface of the same shape.
  if (!x.header_ok || x.ncp != snap->ncp || !x.loops_ok) return -1;
  const int m3 = std::min(model_loops(x.nloop), model_loops(snap->nloop));
  for (int k = 0; k < m3; ++k) {
    int f = 0, l = 0;
    sloop_range(rec(a)[7] + k, f, l);
    if (l - f + 1 != snap->loop_pts[k]) return -1;
  }
  std::memcpy(SCPXYZ.v[rec(a)[5]], snap->cp, sizeof(float) * 3 * std::size_t(x.ncp));
  int p = 0;
  for (int k = 0; k < m3; ++k) {
    int f = 0, l = 0;
    sloop_range(rec(a)[7] + k, f, l);
    if (l >= f) std::memcpy(SLPXYZ.v[f], snap->pts[p], sizeof(float) * 3 * std::size_t(l - f + 1));
    p += l - f + 1;
  }
  return 1;
}

int add_db_surf_snapshot(int part, const SurfSnapshot* snap) {
  if (!snap || part <= 0 || snap->nloop < 0 || snap->nreal < 0 || snap->ncp < 0) return -1;
  NewSurf ns;
  ns.words[1] = part;
  ns.words[2] = snap->rec[2];
  ns.words[8] = snap->rec[8];
  ns.words[9] = snap->rec[9] > 0 ? 1 : 0;
  ns.has_header = snap->ncp > 0 || snap->nreal > 0;
  std::copy(snap->header, snap->header + 5, ns.header);
  ns.reals.assign(snap->reals, snap->reals + snap->nreal);
  for (int c = 0; c < snap->ncp; ++c) ns.cps.push_back({snap->cp[c][0], snap->cp[c][1], snap->cp[c][2]});
  int total = 0;
  for (int k = 0; k < snap->nloop; ++k) {
    ns.loop_sizes.push_back(std::max(snap->loop_pts[k], 0));
    total += ns.loop_sizes.back();
  }
  if (total > snap->npts) return -1;
  for (int p = 0; p < total; ++p) ns.pts.push_back({snap->pts[p][0], snap->pts[p][1], snap->pts[p][2]});
  return append_new_surf(ns);
}
