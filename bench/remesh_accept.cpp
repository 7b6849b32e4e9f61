// Accepting and rejecting a remesh of 10 surfaces in a model of about
// 1,000,000 shells: a flat grid of 994 x 994 quadrilaterals in part 1
// and ten neighbouring 50 x 50 patches in part 2, meshed together by the
// paving mesh driver at size 5 (a silent mesh turn), then accepted or
// rejected. The mesh turn, the accept turn and the reject turn are timed
// apart, each beside one plain pass over the element table (the cost of
// any scan of the whole model), best of five runs. Run:
// build/bench/bench_remesh_accept
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/questions.h"
#include "grid_mesh.h"
#include "mesh/pave_driver_records.h"
#include "mesh/paving_mesh_drv.h"
#include "mesh/surf_mesh_switches.h"
#include "model/store.h"
#include "tests/geometry/pool_surface.h"
#include "tests/mesh/mesher_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;
double since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

void quiet_page(const char*, const char*, const int&, float*, int& answer) { answer = 1; }
void quiet_summary(const int*) {}

int patch(float x0, float x1, float y0, float y1) {
  pool_surface::Spec s;
  s.ku = s.kv = {0, 0, 1, 1};
  s.cps = {{x0, y0, 5}, {x1, y0, 5}, {x0, y1, 5}, {x1, y1, 5}};
  std::vector<pool_surface::Pt> loop = {{x0, y0, 5}, {x1, y0, 5}, {x1, y1, 5}, {x0, y1, 5}, {x0, y0, 5}};
  std::vector<pool_surface::Pt> uv;
  for (const auto& p : loop) uv.push_back({(p[0] - x0) / (x1 - x0), (p[1] - y0) / (y1 - y0), 0});
  s.loops = {loop, uv};
  s.loop_flag = 1;
  s.part = 2;
  return pool_surface::put(s);
}

// The big model and the ten surfaces, selected.
void build_model() {
  mesher_fixture::reset_model();
  bench::build_grid_mesh(995);
  MAXNID = NNODE;
  MAXEID = NELEM;
  NPART = 2, CURPART = 2, PARTON[1] = PARTON[2] = 1;
  for (int p = 1; p <= 2; ++p) std::memset(PARTNAME[p], ' ', PARTNAME_LEN);
  std::memcpy(PARTNAME[1], "BLANK", 5);
  std::memcpy(PARTNAME[2], "TOOL", 4);
  ADAPTSIZE = 0, USECONPTS = 0, ELEMTYPE2D = 0, AUTOPLNORM = 0;
  IDRAW = -1;
  for (int k = 0; k < 10; ++k) SELSURF[k] = patch(50.0f * float(k), 50.0f * float(k + 1), 0, 50);
}

// One pass over the element table: what a scan of the whole model costs.
double element_pass() {
  const auto t0 = Clock::now();
  long sum = 0;
  for (int e = 1; e <= NELEM; ++e) sum += ELEMREC[e][2] + ELEMREC[e][1];
  const double t = since(t0);
  if (sum == 42) std::printf("\n");
  return t;
}

struct Turn {
  double mesh = 1e9, finish = 1e9, pass = 1e9;
  int made = 0;
  bool sound = true;
};

void run(int finish_action, Turn& best) {
  build_model();
  const int nnode = NNODE, nelem = NELEM;
  int n = 10, action = 13;
  auto t0 = Clock::now();
  PAVEMESHDRV(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, n, 5, 5, 0.15f, 1, action);
  const double mesh = since(t0);
  const int made = NELEM - nelem;
  if (action != 3 || made <= 0) best.sound = false;
  action = finish_action;
  n = 10;
  t0 = Clock::now();
  PAVEMESHDRV(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, n, 5, 5, 0.15f, 1, action);
  const double finish = since(t0);
  if (finish_action == 15 && (NNODE != nnode || NELEM != nelem)) best.sound = false;
  if (finish_action == 14 && NELEM != nelem + made) best.sound = false;
  best.mesh = std::min(best.mesh, mesh);
  best.finish = std::min(best.finish, finish);
  best.pass = std::min(best.pass, element_pass());
  best.made = made;
}

}  // namespace

int main() {
  QUESTIONSVC.edit_real_table = quiet_page;
  QUESTIONSVC.show_mesh_quality_summary = quiet_summary;
  Turn accept, reject;
  for (int r = 0; r < 5; ++r) {
    run(14, accept);
    run(15, reject);
  }
  std::printf("model: %d shells in part 1, 10 surfaces of 50 x 50 remeshed at size 5\n", 994 * 994);
  std::printf("%-8s %10s %10s %14s %10s %s\n", "turn", "mesh s", "finish s", "element pass s", "elements",
              "result");
  std::printf("%-8s %10.4f %10.4f %14.4f %10d %s\n", "accept", accept.mesh, accept.finish, accept.pass, accept.made,
              accept.sound ? "kept" : "WRONG");
  std::printf("%-8s %10.4f %10.4f %14.4f %10d %s\n", "reject", reject.mesh, reject.finish, reject.pass, reject.made,
              reject.sound ? "model as before" : "WRONG");
  return accept.sound && reject.sound ? 0 : 1;
}
