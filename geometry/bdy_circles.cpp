#include "geometry/bdy_circles.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "geometry/topology/circle_3pts.h"

namespace {

// A closed chain of one edge: no next edge and both ends on one point.
bool qualifies(const SurfBdyEdge* e) {
  return e && !e->next && e->first_point && e->last_point && e->first_point->data && e->last_point->data &&
         e->first_point->data->index == e->last_point->data->index;
}

std::vector<const SurfBdyPoint*> cells(const SurfBdyEdge* e) {
  std::vector<const SurfBdyPoint*> v;
  for (const SurfBdyPoint* c = e->first_point; c; c = c == e->last_point ? nullptr : c->next) v.push_back(c);
  return v;
}

}  // namespace

int compare_radius_clusters(const void* a, const void* b) {
  return static_cast<const ClusterRef*>(a)->radius > static_cast<const ClusterRef*>(b)->radius ? 1 : -1;
}

int check_loop_is_circle(const SurfBdyEdge* e, float& radius) {
  if (!qualifies(e)) return 0;
  const int n = e->num_points;
  const std::vector<const SurfBdyPoint*> p = cells(e);
  if (n < 3 || static_cast<int>(p.size()) < n) return 0;
  float r = 0, z[3];
  if (!circle_through_3_pts(bdy_cell_xyz(p[0]), bdy_cell_xyz(p[n / 3]), bdy_cell_xyz(p[2 * (n / 3)]), r, z)) return 0;
  for (int i = 0; i <= n - 2; ++i)
    if (std::fabs(bdy_dist(bdy_cell_xyz(p[i]), z) - r) > 0.2f * r) return 0;
  radius = r;
  return 1;
}

int fit_circle_to_loop(const SurfBdyEdge* e, float& radius) {
  if (!qualifies(e)) return 0;
  const int n = e->num_points;
  std::vector<CircleFit> fits;
  fits.reserve(static_cast<std::size_t>(n / 4 + 1));
  const SurfBdyPoint* slot[3] = {};
  int pos = 0, i = 0;
  for (const SurfBdyPoint* c = e->first_point; c && i < n; c = c == e->last_point ? nullptr : c->next, ++pos) {
    if (pos % 4) continue;
    slot[i % 3] = c;
    if (i >= 3) {
      CircleFit f{c->data->index, -1, 0, {}};
      if (circle_through_3_pts(bdy_cell_xyz(slot[0]), bdy_cell_xyz(slot[1]), bdy_cell_xyz(slot[2]), f.radius, f.centre))
        fits.push_back(f);
    }
    ++i;
  }
  const float r = find_common_circle(fits.data(), static_cast<int>(fits.size()));
  radius = r;
  return r > 0 ? 1 : 0;
}

float find_common_circle(CircleFit* fits, int count) {
  struct Cluster {
    float radius;
    int count;
  };
  std::vector<Cluster> clusters;
  for (int k = 0; k < count; ++k) {
    const float b = fits[k].radius;
    int at = -1;
    for (int c = 0; c < static_cast<int>(clusters.size()) && at < 0; ++c)
      if (0.1f * (clusters[c].radius + b) > std::fabs(clusters[c].radius - b)) at = c;
    if (at < 0) {
      at = static_cast<int>(clusters.size());
      clusters.push_back({b, 0});
    }
    ++clusters[at].count;
    fits[k].cluster = at;
  }
  std::vector<ClusterRef> refs;
  for (int c = 0; c < static_cast<int>(clusters.size()); ++c)
    if (clusters[c].count > 5) refs.push_back({c, clusters[c].radius});
  if (refs.empty()) return 0;
  std::qsort(refs.data(), refs.size(), sizeof(ClusterRef), compare_radius_clusters);
  for (const ClusterRef& ref : refs) {
    struct Group {
      int count;
      float centre[3];
    };
    std::vector<Group> groups;
    for (int k = 0; k < count; ++k) {
      if (fits[k].cluster != ref.cluster) continue;
      int at = -1;
      for (int g = 0; g < static_cast<int>(groups.size()) && at < 0; ++g)
        if (bdy_dist(groups[g].centre, fits[k].centre) < 0.3f * ref.radius) at = g;
      if (at < 0) {
        groups.push_back({0, {fits[k].centre[0], fits[k].centre[1], fits[k].centre[2]}});
        at = static_cast<int>(groups.size()) - 1;
      }
      ++groups[at].count;
    }
    bool passes = true;
    for (const Group& g : groups) passes = passes && !(g.count >= 2 && g.count <= 5);
    if (passes) return ref.radius;
  }
  return 0;
}
