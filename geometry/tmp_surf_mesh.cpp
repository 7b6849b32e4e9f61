#include "geometry/tmp_surf_mesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "edit/kernel_messages.h"
#include "edit/edit_kernel_hooks.h"
#include "edit/plane_bdy_loops.h"
#include "geometry/bdy_nodes.h"
#include "geometry/loop_dir.h"
#include "geometry/nurbs_eval.h"
#include "geometry/surf_shape.h"
#include "graphics/model_display.h"
#include "graphics/primitives.h"
#include "mesh/afront_mesher.h"
#include "mesh/loop_filter.h"
#include "mesh/tmp_mesh_services.h"
#include "model/store.h"

int NODRAWSHELL = 0;

namespace {

constexpr int MSG_SURF_TABLE_FULL = 101013;
constexpr int MSG_POOLS_FULL = 101015;
constexpr int START_CAPACITY = 5000;

// The model counters a temporary mesh puts back.
struct Counters {
  int nnode = NNODE, maxnid = MAXNID, nelem = NELEM, maxeid = MAXEID;
  void restore() const { NNODE = nnode, MAXNID = maxnid, NELEM = nelem, MAXEID = maxeid; }
};

// The temporary copy of a surface with its outer loop only: made when asked
// for and the surface has holes; undone by restore().
struct OuterCopy {
  bool made = false;
  int source = 0, nsurf = 0, maxsid = 0, si = 0, sr = 0, sc = 0, sl = 0, slp = 0;

  // false (bell and message given) when the tables have no room.
  bool make(int& s, int outer) {
    const int* rec = SURFREC[s];
    if (outer == 0 || rec[9] < 1 || rec[6] < 3) return true;
    source = s, nsurf = NSURF, maxsid = MAXSID;
    si = SIPOOL.n, sr = SRPOOL.n, sc = SCPXYZ.n, sl = SLOOP.n, slp = SLPXYZ.n;
    int ext = 0;
    if (NSURF + 1 > SURFCAP) {
      EXTSURF(1, ext);
      kernel_bell();
      kernel_msg(MSG_SURF_TABLE_FULL);
      return false;
    }
    const int* h = &SIPOOL.v[rec[3]];
    const int nu = h[0] + 1, nv = h[1] + 1;
    const int reals = h[0] + h[1] + h[2] + h[3] + 8 + (h[4] > 10 ? nu * nv : 0);
    const int entries = rec[6];
    std::vector<int> kept = {rec[7]};
    if (entries % 2 == 0) kept.push_back(rec[7] + entries / 2);
    int loop_points = 0;
    for (int l : kept) loop_points += SLOOP.v[l] - (l == 1 ? 0 : SLOOP.v[l - 1]);
    bool room = true;
    if (SIPOOL.n + 5 > SIPOOL.cap) EXTSURFINT(5, ext), room = false;
    if (room && SRPOOL.n + reals > SRPOOL.cap) EXTSURFREAL(reals, ext), room = false;
    if (room && SCPXYZ.n + nu * nv > SCPXYZ.cap) EXTSURFCP(nu * nv, ext), room = false;
    if (room && SLOOP.n + int(kept.size()) > SLOOP.cap) EXTTRIMLOOP(int(kept.size()), ext), room = false;
    if (room && SLPXYZ.n + loop_points > SLPXYZ.cap) EXTTRIMPT(loop_points, ext), room = false;
    if (!room) {
      kernel_bell();
      kernel_msg(MSG_POOLS_FULL);
      return false;
    }
    const int n = ++NSURF;
    int* out = SURFREC[n];
    out[0] = ++MAXSID;
    out[1] = rec[1], out[2] = rec[2], out[8] = rec[8];
    out[3] = SIPOOL.n + 1, out[4] = SRPOOL.n + 1, out[5] = SCPXYZ.n + 1, out[7] = SLOOP.n + 1;
    out[6] = int(kept.size());
    out[9] = kept.size() == 2 ? 1 : 0;
    for (int k = 0; k < 5; ++k) SIPOOL.v[++SIPOOL.n] = h[k];
    for (int k = 0; k < reals; ++k) SRPOOL.v[SRPOOL.n + 1 + k] = SRPOOL.v[rec[4] + k];
    SRPOOL.n += reals;
    for (int k = 0; k < nu * nv; ++k) {
      ++SCPXYZ.n;
      for (int c = 0; c < 3; ++c) SCPXYZ.v[SCPXYZ.n][c] = SCPXYZ.v[rec[5] + k][c];
    }
    for (int l : kept) {
      for (int k = (l == 1 ? 1 : SLOOP.v[l - 1] + 1); k <= SLOOP.v[l]; ++k) {
        ++SLPXYZ.n;
        for (int c = 0; c < 3; ++c) SLPXYZ.v[SLPXYZ.n][c] = SLPXYZ.v[k][c];
      }
      SLOOP.v[++SLOOP.n] = SLPXYZ.n;
    }
    made = true;
    s = n;
    return true;
  }
  void restore(int& s) const {
    if (!made) return;
    NSURF = nsurf, MAXSID = maxsid;
    SIPOOL.n = si, SRPOOL.n = sr, SCPXYZ.n = sc, SLOOP.n = sl, SLPXYZ.n = slp;
    s = source;
  }
};

// The box (min x, max x, min y, max y, min z, max z) of the points of the
// model-space loops of surface s.
void loop_box(int s, float* box) {
  const int* rec = SURFREC[s];
  const int entries = rec[6], loops = entries == 1 ? 1 : (entries + 1) / 2;
  for (int c = 0; c < 3; ++c) box[2 * c] = 1e30f, box[2 * c + 1] = -1e30f;
  for (int l = rec[7]; l < rec[7] + loops; ++l)
    for (int k = (l == 1 ? 1 : SLOOP.v[l - 1] + 1); k <= SLOOP.v[l]; ++k)
      for (int c = 0; c < 3; ++c)
        box[2 * c] = std::min(box[2 * c], SLPXYZ.v[k][c]), box[2 * c + 1] = std::max(box[2 * c + 1], SLPXYZ.v[k][c]);
}

// The sizes and switches of one meshing run.
struct Run {
  int s = 0, part = 0;
  float element = 0, tolerance = 0, max_size = 50, control = 30, half_tolerance = 0, untrimmed_length = 0;
  float angle = 0.349066f;
  bool growable = false;
  int capacity = START_CAPACITY;
};

// The fallback on the discretised loops: filtered, then meshed by domain
// triangulation; true when it reports a mesh.
bool mesh_by_domain_triangulation(const Run& r, int planar, BdyWorkArrays& a) {
  const int nloop = int(a.ends.size());
  if (nloop < 1 || a.nodes.size() < std::size_t(a.ends.back())) return false;
  const std::size_t n = std::size_t(a.ends.back());
  std::vector<float> u(n), v(n), seglen;
  std::vector<int> lends;
  for (std::size_t k = 0; k < n; ++k) u[k] = a.uv[2 * k], v[k] = a.uv[2 * k + 1];
  FILTERLOOPS(planar, a.nodes.data(), a.ends.data(), nloop, u.data(), v.data(), seglen, lends);
  int elem_status = 0, node_status = 0, fail = 0;
  mesh_surfs_via_dom_trian(r.s, r.part, a.nodes.data(), nloop, a.ends.data(), u.data(), v.data(), seglen.data(),
                           lends.data(), r.tolerance, std::cos(r.angle), r.max_size, r.element, elem_status,
                           node_status, fail);
  return elem_status == 0 && node_status == 0 && fail != 1;
}

// The meshers on the current surface; true when they report a mesh.
bool mesh_surface(Run& r, const Counters& saved) {
  int e1 = 0, e2 = 0, status = 0;
  if (SURFREC[r.s][9] < 1) {
    tessellate_untrimmed_surf(r.s, r.part, r.untrimmed_length, r.max_size, r.element, e1, e2, status);
    return status != 1;
  }
  int changed = 0;
  const int no_redraw = 0;
  FIXLOOPDIR(r.s, changed, no_redraw);
  LOADCURSURF(r.s);
  int planar = 0;
  check_surf_planar(r.s, planar);
  for (int attempt = 1;; ++attempt) {
    BdyWorkArrays a;
    a.cap = r.capacity;
    float box[6];
    loop_box(r.s, box);
    int count = 0, error = 0;
    discrete_surf_boundries(r.s, box, a, count, r.control, r.element, r.half_tolerance, planar, error);
    if (error == 2 && r.growable) {
      r.capacity *= 2;
      continue;
    }
    if (error != 0 || count < 1) return false;
    const Counters boundary;
    int bad = 0;
    if (planar == 1)
      PLANEBDYLOOPS(a, count, bad);
    else
      check_surf_bdy_loops(r.s, count, a, bad);
    if (bad == 1) return false;
    if (planar == 1) {
      tessellate_planar_trimmed_surf(r.s, r.part, a, count, e1, e2);
      return e1 == 0 && e2 == 0;
    }
    tessellate_trimmed_surf(r.s, r.part, a, count, r.tolerance, r.max_size, r.element, e1, e2, status);
    if (e1 != 0 || e2 != 0) return false;
    if (status == 0) return true;
    if (status == 2 && attempt == 1) {
      saved.restore();
      r.control = 10;
      continue;
    }
    // The tessellation's nodes and elements go; the boundary nodes the
    // filtered loops refer to stay.
    Counters kept = boundary;
    kept.nelem = saved.nelem, kept.maxeid = saved.maxeid;
    kept.restore();
    return mesh_by_domain_triangulation(r, planar, a);
  }
}

void report(const Counters& saved, int& first_node, int& last_node, int& first_elem, int& last_elem, int& done) {
  if (NELEM <= saved.nelem || NNODE <= saved.nnode) return;
  IDRAW = 1;
  done = 1;
  first_node = saved.nnode + 1, last_node = NNODE;
  first_elem = saved.nelem + 1, last_elem = NELEM;
}

bool meshable(int s) { return s >= 1 && s <= NSURF && SURFREC[s][1] >= 1 && SURFREC[s][2] == 1; }

// The start both routines share: shells not drawn, the part's colour, the
// outer-loop copy when asked for, the surface current and its part a shell
// part. false when the copy could not be made.
bool start(int& s, int outer, Run& r, OuterCopy& copy) {
  NODRAWSHELL = 1;
  r.part = SURFREC[s][1];
  SETPARTCOLOR(r.part);
  if (!copy.make(s, outer)) return false;
  r.s = s;
  LOADCURSURF(s);
  if (r.part <= PART_SLOTS) PARTR3[r.part] = 4;
  return true;
}

}  // namespace

void TMPSURFMESH(int& s, int& first_node, int& last_node, int& first_elem, int& last_elem, int& done,
                 const int& outer, const float& element, const float& tolerance) {
  const Counters saved;
  done = 0;
  if (!meshable(s)) {
    NODRAWSHELL = 0;
    return;
  }
  Run r;
  OuterCopy copy;
  if (start(s, outer, r, copy)) {
    r.element = element, r.tolerance = tolerance;
    r.untrimmed_length = 0.75f * tolerance;
    if (SURFREC[s][9] >= 1) {
      float box[6];
      loop_box(s, box);
      const float d = std::hypot(box[1] - box[0], box[3] - box[2], box[5] - box[4]);
      if (d < 2 * r.element) r.element = d / 2;
      if (d < 2 * r.tolerance) r.tolerance = d / 2;
    }
    r.control = 0.6f * r.max_size;
    r.half_tolerance = r.tolerance / 2;
    if (mesh_surface(r, saved)) report(saved, first_node, last_node, first_elem, last_elem, done);
  }
  saved.restore();
  copy.restore(s);
  NODRAWSHELL = 0;
}

void TMPSURFMESH2(int& s, int& first_node, int& last_node, int& first_elem, int& last_elem, int& done,
                  const int& outer) {
  const Counters saved;
  done = 0;
  if (!meshable(s)) {
    NODRAWSHELL = 0;
    return;
  }
  int fault = 0;
  const int one = 1;
  check_surf_list(&s, one, fault);
  if (fault == 1) {
    NODRAWSHELL = 0;
    return;
  }
  Run r;
  r.growable = true;
  OuterCopy copy;
  if (start(s, outer, r, copy)) {
    float box[6];
    loop_box(s, box);
    float ext[3] = {box[1] - box[0], box[3] - box[2], box[5] - box[4]};
    const float e = std::max({-10.0f, ext[0], ext[1], ext[2]});
    const float f = e < 1 ? 100.0f : e < 10 ? 10.0f : e <= 10000 ? 1.0f : 0.1f, g = 1.0f / f;
    const float origin[3] = {0, 0, 0};
    scale_surf_about_pt(s, origin, f);
    LOADCURSURF(s);
    for (float& x : ext) x *= f;
    float v = std::max({ext[0], ext[1], ext[2]}) / 10.0f;
    float u = 1.5f;
    for (float x : ext)
      if (x >= 10) {
        u = x / 1000.0f;
        break;
      }
    for (float x : ext)
      if (x >= 0.01f) u = std::min(u, x / 50.0f);
    if (v / u > 100)
      u = v / 100;
    else if (v / u < 10)
      v = 10 * u;
    if (u < 0.001f) u = 0.001f, v = std::max(v, 0.1f);
    r.element = u, r.max_size = v, r.tolerance = 0.1f;
    r.control = 0.6f * v, r.half_tolerance = 0.05f, r.untrimmed_length = 0.075f;
    r.angle = 0.523599f;
    const bool meshed = mesh_surface(r, saved);
    scale_surf_about_pt(s, origin, g);
    if (meshed && NELEM > saved.nelem && NNODE > saved.nnode) {
      const int kept = IDRAW;
      IDRAW = 1;
      const int a = saved.nnode + 1, b = NNODE;
      scale_nodes_about_pt(a, b, origin, g);
      IDRAW = kept;
      report(saved, first_node, last_node, first_elem, last_elem, done);
    }
  }
  saved.restore();
  copy.restore(s);
  LOADCURSURF(s);
  NODRAWSHELL = 0;
}
