// Small model builders and recorders for the selection tests.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <deque>
#include <map>
#include <tuple>
#include <vector>

#include "edit/kernel_messages.h"
#include "edit/selection_services.h"
#include "graphics/graphics.h"
#include "model/store.h"

namespace seltest {

inline int add_node(float x, float y, float z) {
  int i = ++NNODE;
  NODXYZ[i][0] = x;
  NODXYZ[i][1] = y;
  NODXYZ[i][2] = z;
  NODEID[i] = i * 100 + 1;
  if (i > MAXNID) MAXNID = i;
  return i;
}

inline int add_elem(int type, int part, std::vector<int> nodes, int word2 = 0) {
  int e = ++NELEM;
  std::memset(ELEMREC[e], 0, sizeof ELEMREC[e]);
  ELEMREC[e][0] = e;
  ELEMREC[e][1] = word2;
  for (std::size_t i = 0; i < nodes.size(); ++i) ELEMREC[e][2 + i] = nodes[i];
  SETELCODE(ELCODE[e], type, part, int(nodes.size()), 0, 0, 0);
  if (e > MAXEID) MAXEID = e;
  return e;
}

inline void add_parts(int n) {
  for (int p = NPART + 1; p <= NPART + n; ++p) {
    PARTON[p] = 1;
    std::memset(PARTNAME[p], ' ', PARTNAME_LEN);
    char name[16];
    std::snprintf(name, sizeof name, "PART%d", p);
    std::memcpy(PARTNAME[p], name, std::strlen(name));
  }
  NPART += n;
}

// Quads on the six faces of the box [0,a] x [0,b] x [0,c], n x n per face,
// sharing their nodes and all facing outwards. Returns, per face
// (-x, +x, -y, +y, -z, +z), the element indices.
inline std::array<std::vector<int>, 6> box_mesh(int n, float a = 1, float b = 1, float c = 1,
                                                int part = 1) {
  std::map<std::tuple<int, int, int>, int> at;
  auto node = [&](int i, int j, int k) {
    auto key = std::make_tuple(i, j, k);
    auto it = at.find(key);
    if (it != at.end()) return it->second;
    int id = add_node(a * i / n, b * j / n, c * k / n);
    at[key] = id;
    return id;
  };
  std::array<std::vector<int>, 6> faces;
  // axis d fixed at side s (0 or n); (u, v) span the other two axes so that
  // u x v points outwards.
  for (int f = 0; f < 6; ++f) {
    int d = f / 2, s = (f % 2) ? n : 0;
    int du = (d + 1) % 3, dv = (d + 2) % 3;
    if (s == 0) std::swap(du, dv);
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        auto corner = [&](int u, int v) {
          int ijk[3];
          ijk[d] = s;
          ijk[du] = u;
          ijk[dv] = v;
          return node(ijk[0], ijk[1], ijk[2]);
        };
        faces[f].push_back(add_elem(ELT_SHELL, part,
                                    {corner(i, j), corner(i + 1, j), corner(i + 1, j + 1),
                                     corner(i, j + 1)}));
      }
  }
  return faces;
}

// Recorders of the view services.
struct Record {
  std::vector<int> colours;         // set_part_colour calls
  std::vector<int> drawn;           // draw_elem / draw_elem_outline calls
  std::vector<int> drawn_own;       // draw_elem_part_colour calls
  std::vector<std::array<int, 2>> warps;
  int segments = 0;
  std::deque<ViewGestureEvent> events;
  std::vector<int> filtered_types;  // types the type filter excludes
};
inline Record& rec() {
  static Record r;
  return r;
}

inline void install_recorders() {
  reset_edit_view_services();
  rec() = Record{};
  EDITVIEW.set_part_colour = [](int n) { rec().colours.push_back(n); };
  EDITVIEW.draw_elem = [](int e) { rec().drawn.push_back(e); };
  EDITVIEW.draw_elem_outline = [](int e) { rec().drawn.push_back(e); };
  EDITVIEW.draw_elem_part_colour = [](int e) { rec().drawn_own.push_back(e); };
  EDITVIEW.warp_cursor = [](int x, int y) { rec().warps.push_back({x, y}); };
  EDITVIEW.invert_segment = [](int, int, int, int) { ++rec().segments; };
  EDITVIEW.next_view_event = [](ViewGestureEvent& ev) {
    if (rec().events.empty()) return -1;
    ev = rec().events.front();
    rec().events.pop_front();
    return 0;
  };
  EDITVIEW.elem_type_filtered = [](int type) {
    for (int t : rec().filtered_types)
      if (t == type) return 1;
    return 0;
  };
}

class SelectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    set_model_workspace_values();
    NNODE = MAXNID = NELEM = MAXEID = NPART = 0;
    NLINE = NLPT = NSURF = 0;
    install_recorders();
    clear_kernel_msg_log();
  }
  void TearDown() override { reset_edit_view_services(); }
};

inline std::string last_arg(int number) {
  std::string arg = "<none>";
  for (const KernelMsg& m : kernel_msg_log())
    if (m.number == number) arg = m.argument;
  return arg;
}

}  // namespace seltest
