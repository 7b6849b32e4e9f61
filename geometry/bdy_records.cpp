#include "geometry/bdy_records.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

#include "base/progress.h"
#include "base/questions.h"
#include "model/kernel_utils.h"
#include "model/store.h"

SurfBdyEdge* creat_surf_bdy_edge(int surf, int id, double length) {
  SurfBdyEdge* e = new (std::nothrow) SurfBdyEdge{};
  if (!e) {
    std::printf("creat_surf_bdy_edge: out of memory\n");
    return nullptr;
  }
  e->surf = surf;
  e->id = id;
  e->mate = -1;
  e->start_vertex = -1;
  e->end_vertex = -1;
  e->length = static_cast<float>(length);
  return e;
}

PointData* creat_point_data(int index, double u, double v) {
  PointData* p = new (std::nothrow) PointData{index, static_cast<float>(u), static_cast<float>(v)};
  if (!p) std::printf("creat_point_data: out of memory\n");
  return p;
}

SurfBdyPoint* creat_surf_bdy_point(PointData* data) {
  SurfBdyPoint* c = new (std::nothrow) SurfBdyPoint{data, nullptr, nullptr};
  if (!c) std::printf("creat_surf_bdy_point: out of memory\n");
  return c;
}

void append_surf_bdy_point(SurfBdyEdge* edge, SurfBdyPoint* cell) {
  if (!edge || !cell) return;
  if (!edge->first_point) {
    edge->first_point = edge->last_point = cell;
  } else {
    edge->last_point->next = cell;
    cell->prev = edge->last_point;
    edge->last_point = cell;
  }
  ++edge->num_points;
}

namespace {

// The chain's first and last point data, and whether they are the same.
bool chain_closed(SurfBdyEdge* first, PointData*& last_data) {
  PointData* start = first->first_point ? first->first_point->data : nullptr;
  SurfBdyEdge* e = first;
  while (e->next) e = e->next;
  last_data = e->last_point ? e->last_point->data : nullptr;
  return start && start == last_data;
}

void free_chain_edges(SurfBdyEdge* first, bool closed, PointData* last_data) {
  SurfBdyEdge* e = first;
  while (e) {
    SurfBdyEdge* next = e->next;
    SurfBdyPoint* c = e->first_point;
    while (c) {
      SurfBdyPoint* cn = c->next;
      if (c->data && c != e->last_point) {
        delete c->data;
        c->data = nullptr;
      }
      delete c;
      c = cn;
    }
    e->first_point = e->last_point = nullptr;
    delete e;
    e = next;
  }
  if (!closed) delete last_data;
}

}  // namespace

void free_surf_bdy_edge_chain(SurfBdyEdge* first) {
  if (!first) return;
  PointData* last_data = nullptr;
  bool closed = chain_closed(first, last_data);
  free_chain_edges(first, closed, last_data);
}

void free_surf_bdy_topology(const int& nsurf, const int* chain_ends, SurfBdyEdge** chains,
                            SurfBdyEdgeEntry* edges, const int& nedges) {
  for (int i = 0; i < nsurf && chains && chain_ends; ++i) {
    int from = i == 0 ? 0 : chain_ends[i - 1] + 1;
    for (int c = std::max(from, 0); c <= chain_ends[i] && c < MAX_BDY_CHAINS; ++c) {
      SurfBdyEdge* first = chains[c];
      if (!first) continue;
      PointData* last_data = nullptr;
      bool closed = chain_closed(first, last_data);
      BdyNodeRec* n = first->first_node;
      while (n && n != first->last_node) {
        BdyNodeRec* nn = n->next;
        delete n;
        n = nn;
      }
      if (first->last_node && !first->prev && !first->next) delete first->last_node;
      first->first_node = first->last_node = nullptr;
      free_chain_edges(first, closed, last_data);
      chains[c] = nullptr;
    }
  }
  for (int k = 0; edges && k < nedges; ++k) free_linked_list(edges[k].replaced_by);
}

void normalize_3d_vector(float* v, float& len, int& flag, float tol) {
  flag = 1;
  float sq = 0.0f;
  for (int i = 0; i < 3; ++i) {
    sq += v[i] * v[i];
    len = sq;
  }
  if (tol * tol > sq) {
    flag = -1;
    return;
  }
  len = static_cast<float>(std::sqrt(static_cast<double>(sq)));
  float f = static_cast<float>(1.0 / static_cast<double>(len));
  for (int i = 0; i < 3; ++i) v[i] *= f;
}

float* bdy_pt_array() { return reinterpret_cast<float*>(WORK6M); }

const float* bdy_pt_xyz(int index) {
  if (index < 0) return NODXYZ[-index];
  return bdy_pt_array() + 3 * static_cast<long>(index);
}

int has_usable_mate(const SurfBdyEdge* edge, const SurfBdyEdgeEntry* table) {
  if (!edge || edge->mate < 0 || edge->mate >= MAX_EDGE_NUM) return 0;
  const SurfBdyEdge* m = table[edge->mate].edge;
  return m && m->first_point && m->last_point ? 1 : 0;
}

float bdy_dist(const float* a, const float* b) {
  float d;
  DIST3D(a, b, d);
  return d;
}

bool bdy_unit(const float* a, const float* b, float* out, float tol) {
  for (int i = 0; i < 3; ++i) out[i] = b[i] - a[i];
  float len;
  int flag;
  normalize_3d_vector(out, len, flag, tol);
  return flag == 1;
}

bool bdy_confirm_abort() {
  if (IABORT != 1) return false;
  int answer = 0;
  char text[64];
  std::memset(text, ' ', sizeof text);
  ask_yes_no_msg_f(104122, answer, text, sizeof text);
  if (answer == 1) return true;
  IABORT = 0;
  return false;
}
