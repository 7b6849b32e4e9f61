#include "geometry/surf_cmd_common.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/menus.h"
#include "edit/kernel_messages.h"
#include "edit/kernel_neighbours.h"
#include "geometry/surface_pick.h"
#include "graphics/model_display.h"
#include "model/store.h"
#include "geometry/surf_curves.h"
#include "geometry/surf_curves_isec.h"

int surf_cmd_menu(int number, int second) {
  PICKXY[0] = PICKXY[1] = 0;
  IPICKST[1] = second;
  int answer = 1;
  draw_menu_f(number, answer);
  IPICKST[1] = 1;
  return answer;
}

bool surf_cmd_pick_position() {
  if (PICKXY[0] != 0 || PICKXY[1] != 0) return true;
  int answer = 1;
  const int picking = 39;
  draw_menu_f(picking, answer);
  return answer > 0;
}

int surf_cmd_pick_surface() {
  if (!surf_cmd_pick_position()) return 0;
  int s = 0;
  const int highlight = 0;
  PICKSURF(s, PICKXY[0], PICKXY[1], highlight);
  return s;
}

bool surf_cmd_part_usable(int s) {
  const int part = SURFREC[s][1];
  const std::string number = std::to_string(s);
  if (part < 1) {
    kernel_bell();
    kernel_msg(102554, number.c_str());
    return false;
  }
  if (part > PART_SLOTS || PARTON[part] < 1) {
    kernel_bell();
    kernel_msg(101849, number.c_str());
    return false;
  }
  return true;
}

void scrv_span(int k, int& first, int& last) {
  first = SCRVREC[k - 1][1] + 1;
  last = SCRVREC[k][1];
}

void store_curve_loop(int k, LoopPts& xyz, LoopPts& uv) {
  xyz.clear(), uv.clear();
  int a = 0, b = 0;
  scrv_span(k, a, b);
  // The chain is indexed by point number from 1.
  const std::size_t cap = std::size_t(std::max(0, b - a + 2));
  std::vector<float> cx(3 * cap), cu(2 * cap);
  int nloop = 0, npt = 0, loopend[2] = {0, 0}, flag = 1;
  CHAINSCRV(k, nloop, npt, reinterpret_cast<float(*)[3]>(cx.data()), reinterpret_cast<float(*)[2]>(cu.data()),
            loopend, flag);
  for (int i = 1; i <= npt; ++i) {
    const std::size_t j = std::size_t(i);
    xyz.push_back({cx[3 * j], cx[3 * j + 1], cx[3 * j + 2]});
    uv.push_back({cu[2 * j], cu[2 * j + 1], 0.0f});
  }
}

float pick_segment_distance(float x, float y, float ax, float ay, float bx, float by) {
  if (!((x > ax && x < bx) || (x > bx && x < ax) || (y > ay && y < by) || (y > by && y < ay))) return -1;
  const float l2 = (bx - ax) * (bx - ax) + (by - ay) * (by - ay);
  if (l2 <= 0) return -1;
  const float l = std::sqrt(l2);
  const float pa2 = (x - ax) * (x - ax) + (y - ay) * (y - ay), pb2 = (x - bx) * (x - bx) + (y - by) * (y - by);
  const float t = (pb2 - pa2 + l2) / (2 * l);  // from B towards A
  if (t < 0) return std::sqrt(pb2);
  if (l - t < 0) return std::sqrt(pa2);
  return std::sqrt(std::max(pb2 - t * t, 0.0f));
}

int chain_store_curve(int k, int flag, std::vector<std::array<float, 3>>& xyz, std::vector<std::array<float, 2>>& uv,
                      std::vector<int>& ends) {
  int a = 0, b = 0;
  scrv_span(k, a, b);
  // CHAINSCRV's arrays are numbered from 1.
  std::vector<std::array<float, 3>> x(1);
  std::vector<std::array<float, 2>> w(1);
  x.insert(x.end(), xyz.begin(), xyz.end());
  w.insert(w.end(), uv.begin(), uv.end());
  const std::size_t room = x.size() + std::size_t(std::max(0, b - a + 1)) + 2;
  x.resize(room), w.resize(room);
  std::vector<int> e(1);
  e.insert(e.end(), ends.begin(), ends.end());
  e.resize(e.size() + 2);
  int nloop = int(ends.size()), npt = int(xyz.size());
  CHAINSCRV(k, nloop, npt, reinterpret_cast<float(*)[3]>(x.data()), reinterpret_cast<float(*)[2]>(w.data()), e.data(),
            flag);
  xyz.assign(x.begin() + 1, x.begin() + 1 + npt);
  uv.assign(w.begin() + 1, w.begin() + 1 + npt);
  ends.assign(e.begin() + 1, e.begin() + 1 + nloop);
  return flag;
}

void redraw_changed_parts(const std::vector<int>& parts) {
  IHILPRT = 1;
  for (int p : parts) {
    const int rebuild = 2;
    DRAWPART(p, rebuild);
  }
  IHILPRT = -1;
}
