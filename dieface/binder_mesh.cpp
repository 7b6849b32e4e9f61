#include "dieface/binder_mesh.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "dieface/binder_state.h"
#include "dieface/dfe_part_sets.h"
#include "dieface/section_control.h"
#include "geometry/geometry_base.h"
#include "geometry/line_surface.h"
#include "graphics/model_display.h"
#include "graphics/scene.h"
#include "mesh/front3d/surf_list_entries.h"
#include "mesh/node_elem_helpers.h"
#include "mesh/remesh_entries.h"
#include "mesh/surf_mesh_switches.h"
#include "model/db_sections_profiles.h"
#include "model/part_neighbours.h"
#include "model/part_ops.h"
#include "model/parts.h"
#include "model/store.h"

namespace {

bool part_in_range(int a) { return a >= 1 && a <= NPART; }

bool is_shell(int e) {
  const unsigned char* c = ELCODE[e];
  return ELTYPE(c) == ELT_SHELL && (ELNNODE(c) == 3 || ELNNODE(c) == 4);
}

// The part's name without trailing blanks (9 bytes).
void name_nopad(int a, char* out) {
  get_part_name(a, out);
  for (int i = int(std::strlen(out)) - 1; i >= 0 && out[i] == ' '; --i) out[i] = 0;
}

void choose_binder_name(char* out) {
  if (find_part_index_by_name("C_BINDER") >= 1)
    make_numbered_part_name("BINDER", out);
  else
    std::snprintf(out, 12, "C_BINDER");
}

// The part named binder_part_name, made when missing.
void get_or_make_binder_part() {
  char padded[8];
  std::memset(padded, ' ', sizeof padded);
  std::memcpy(padded, binder_part_name, std::strlen(binder_part_name));
  int part = 0;
  GETPART(part, padded, 8);
}

}  // namespace

int part_has_shells(int a) {
  if (!part_in_range(a)) return 0;
  for (int e = 1; e <= NELEM && e <= ELEM_SLOTS; ++e)
    if (ELPART(ELCODE[e]) == a && is_shell(e)) return 1;
  return 0;
}

int part_has_surf(int a) {
  if (!part_in_range(a)) return 0;
  for (int s = 1; s <= NSURF && s <= SURF_SLOTS; ++s)
    if (SURFREC[s][1] == a) return 1;
  return 0;
}

int parts_have_shells_or_surfs(const std::vector<char>& parts) {
  const auto marked = [&](int a) { return a >= 1 && a < int(parts.size()) && parts[std::size_t(a)]; };
  for (int e = 1; e <= NELEM && e <= ELEM_SLOTS; ++e)
    if (marked(ELPART(ELCODE[e])) && is_shell(e)) return 1;
  for (int s = 1; s <= NSURF && s <= SURF_SLOTS; ++s)
    if (marked(SURFREC[s][1])) return 1;
  return 0;
}

int binder_part_last_surf() {
  const int b = find_binder_part();
  if (b < 1) return 0;
  for (int s = std::min(NSURF, SURF_SLOTS); s >= 1; --s)
    if (SURFREC[s][1] == b) return s;
  return 0;
}

void list_part_surf_indices(int a, std::vector<int>& out) {
  if (!part_in_range(a)) return;
  for (int s = 1; s <= NSURF && s <= SURF_SLOTS; ++s)
    if (SURFREC[s][1] == a) out.push_back(s);
}

int find_other_binder_part(int a) {
  int highest = -1, below = -1;
  for (int k = 1; k <= NPART; ++k) {
    if (is_dfe_binder_part(k) != 1 || k == a) continue;
    highest = k;
    if (k < a) below = k;
  }
  if (a <= 0) return highest;
  return below > 0 ? below : highest;
}

void make_numbered_part_name(const char* prefix, char* out) {
  const std::size_t len = std::strlen(prefix);
  int n = 0;
  char name[9];
  for (int a = 1; a <= NPART; ++a) {
    name_nopad(a, name);
    if (std::strncmp(name, prefix, len) != 0) continue;
    int v = 0;
    bool digits = false;
    for (const char* c = name + len; *c >= '0' && *c <= '9'; ++c) v = v * 10 + (*c - '0'), digits = true;
    if (digits && v > n) n = v;
  }
  const int m = n + 1;
  if (m > 99 || m <= 0)
    std::snprintf(out, 12, "%s00", prefix);
  else
    std::snprintf(out, 12, "%s%02d", prefix, m);
}

void propose_binder_part_name() {
  clear_binder_part_name();
  char name[12];
  choose_binder_name(name);
  set_binder_part_name(name);
}

void create_binder_part() {
  propose_binder_part_name();
  get_or_make_binder_part();
}

void ensure_binder_part() {
  if (!binder_part_name[0])
    create_binder_part();
  else
    get_or_make_binder_part();
}

void set_current_binder_part(int a) {
  if (!part_in_range(a)) return;
  char name[9];
  get_part_name(a, name);
  set_binder_part_name(name);
  if (get_part_shown(a) != 1) {
    set_part_shown(a, 1);
    REDRAWPART(a, 2);
  }
  set_current_part(a);
}

int die_parts_have_elems() {
  purge_dfe_part_sets();
  const int n = count_dfe_die_parts();
  if (n < 1) return -1;
  std::vector<char> die(std::size_t(std::max(NPART, 0)) + 1, 0);
  for (int i = 0; i < n; ++i) {
    const int a = get_dfe_die_part_at(i);
    if (part_in_range(a)) die[std::size_t(a)] = 1;
  }
  for (int e = 1; e <= NELEM && e <= ELEM_SLOTS; ++e) {
    const int a = ELPART(ELCODE[e]);
    if (ELEMREC[e][0] != 0 && part_in_range(a) && die[std::size_t(a)]) return 1;
  }
  return 0;
}

float die_outline_mean_edge() {
  std::vector<int> elems;
  for (int i = 0; i < count_dfe_die_parts(); ++i) {
    const int a = get_dfe_die_part_at(i);
    if (a < 1) continue;
    for (int e = 1; e <= NELEM && e <= ELEM_SLOTS; ++e)
      if (ELPART(ELCODE[e]) == a && is_shell(e)) elems.push_back(e);
  }
  if (elems.empty()) return 0.0f;
  DynArray* nodes = create_dyn_array(DYN_INT);
  if (!nodes) return 0.0f;
  collect_outer_bdy_nodes(elems.data(), int(elems.size()), nodes);
  const int n = get_dyn_array_count(nodes);
  double sum = 0.0;
  for (int i = 0; i < n; ++i) {
    const float* p = NODXYZ[get_dyn_array_int(nodes, i)];
    const float* q = NODXYZ[get_dyn_array_int(nodes, (i + 1) % n)];
    sum += std::sqrt(double(p[0] - q[0]) * (p[0] - q[0]) + double(p[1] - q[1]) * (p[1] - q[1]) +
                     double(p[2] - q[2]) * (p[2] - q[2]));
  }
  clear_dyn_array(nodes);
  std::free(nodes);
  return n > 0 ? float(sum / n) : 0.0f;
}

void delete_part_shells(int a) {
  if (!part_in_range(a)) return;
  delete_part_data(a, 2);
  // The surfaces lose their meshed marks with their shells, so that the
  // mesher takes them as new.
  RESETMESHEDMARKS(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, 0);
}

void delete_binder_part(int a) {
  if (!part_in_range(a)) return;
  delete_binder_addenda(a);
  free_all_profile_data();
  DELPART(a);
  purge_dfe_part_sets();
}

void save_mesh_settings(MeshSettings& s) {
  s = {ELEMTYPE2D, AUTOSFMESH,  AUTOPLNORM,  REMESHOLD, PERPARTPRM, BDYCHECKMODE,
       JOINMESH,   HOLECIRCLES, MESHDLGKIND, GAPTOL,    IGNHOLE};
}

void restore_mesh_settings(const MeshSettings& s) {
  ELEMTYPE2D = s.elem_type_2d, AUTOSFMESH = s.auto_mesh, AUTOPLNORM = s.auto_plate_normal;
  REMESHOLD = s.remesh_old, PERPARTPRM = s.per_part, BDYCHECKMODE = s.bdy_check;
  JOINMESH = s.join_mesh, HOLECIRCLES = s.hole_circles, MESHDLGKIND = s.dialog_kind;
  GAPTOL = s.gap_tol, IGNHOLE = s.ignore_hole;
}

void set_binder_mesh_settings() { restore_mesh_settings({0, 1, 1, 0, 0, 0, 0, 0, 2, 2.5f, 0.0f}); }

int mesh_surfs_with_sizes(const std::vector<int>& surfs, float max_size, float min_size, int flag) {
  if (surfs.empty()) return 0;
  mesh_surf_list_with_params(surfs.data(), int(surfs.size()), max_size, min_size, 0.15f, 20.0f, 2.5f, 2, flag, 3);
  return 1;
}

int mesh_binder_plain(const std::vector<int>& surfs, float max_size, float min_size, int flag) {
  const int r = mesh_surfs_with_sizes(surfs, max_size, min_size, flag);
  if (r == 1) {
    const int b = find_binder_part();
    if (b >= 1) REDRAWPART(b, 2);
    redraw_graphics();
  }
  return r;
}

void mesh_binder_surf(int s, float max_size, float min_size) {
  if (s < 1 || s > NSURF) return;
  SURFREMESH(s, max_size, min_size);
  int mode = 2;
  if (SURFREC[s][1] >= 1) SHOWPART(SURFREC[s][1], mode);
  redraw_graphics();
}

void mesh_binder_surf_set(int b, float max_size, float min_size) {
  std::vector<int> list;
  list_part_surf_indices(b, list);
  if (list.empty()) return;
  SURFSETREMESH(list.data(), int(list.size()), b, max_size, min_size, 0.25f);
  REDRAWPART(b, 2);
  redraw_graphics();
}

void propose_binder_mesh_sizes(bool whole_min, float& max_size, float& min_size) {
  const float e = die_outline_mean_edge();
  if (whole_min) {
    min_size = std::trunc(e * 0.5f);
    if (min_size <= 1e-6f) min_size = 5.0f;
  } else {
    min_size = e <= 1e-5f ? 5.0f : e;
  }
  max_size = 5.0f * min_size;
}
