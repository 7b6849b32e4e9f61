// The empty model store with its scratch units, a log of the numbered
// messages, scripted answers to yes / no questions, and Gmsh as the
// independent reader of NASTRAN files for the NASTRAN translator tests.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "base/messages.h"
#include "edit/kernel_neighbours.h"
#include "graphics/primitives.h"
#include "model/compaction.h"
#include "model/db_tables.h"
#include "model/dbfile.h"
#include "model/kernel_units.h"
#include "model/set_records.h"
#include "model/store.h"
#include "edit/vector_sets.h"
#include "tests/support/kvtest.h"

namespace nastest {

inline std::vector<std::pair<int, std::string>> g_msgs;
inline int g_yes_no = 2;
inline std::vector<int> g_asked;

inline void note_msg(int n, const char* text) { g_msgs.push_back({n, text ? text : ""}); }
inline int answer(int n, const char*) {
  g_asked.push_back(n);
  return g_yes_no;
}
inline int count_msg(int n) {
  int c = 0;
  for (const auto& m : g_msgs) c += m.first == n;
  return c;
}

// An empty model with its scratch units, the messages noted and every
// yes / no question answered with g_yes_no.
inline void reset_model() {
  set_model_workspace_values();
  INITSURFCAPS();
  set_unit_numbers();
  clear_db_tables();
  NNODE = MAXNID = NELEM = MAXEID = 0;
  NPART = CURPART = MAXPID = PSERCNT = 0;
  NLINE = NLPT = MAXLID = NSURF = MAXSID = 0;
  NSPCSET = NVSET = NLCS = NPROP = NMAT = 0;
  MAXLOADSETID = 0;
  IDRAW = -1;
  g_msgs.clear();
  g_asked.clear();
  g_yes_no = 2;
  MSGSVC.print_msg = note_msg;
  KERNELYESNO = answer;
}

inline void set_path(const std::string& path) {
  std::snprintf(FILEPATH, sizeof FILEPATH, "%s", path.c_str());
}
inline std::string data_file(const std::string& name) {
  const std::string d = kvtest::shared_data_dir();
  return d.empty() ? std::string() : d + "/nastran/pynastran/" + name;
}

// The part whose ID is pid, 0 when none.
inline int part_with_id(int pid) {
  for (int p = 1; p <= NPART; ++p)
    if (PARTID[p] == pid) return p;
  return 0;
}
inline std::string part_name(int p) {
  std::string s(PARTNAME[p], 8);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}
// Live shell elements (type 4) per part index.
inline std::map<int, int> shells_per_part() {
  std::map<int, int> m;
  for (int e = 1; e <= NELEM; ++e)
    if (ELEMREC[e][0] > 0 && ELTYPE(ELCODE[e]) == ELT_SHELL) ++m[ELPART(ELCODE[e])];
  return m;
}
inline int node_of_id(int id) {
  for (int i = 1; i <= NNODE; ++i)
    if (IDIV100(NODEID[i]) == id) return i;
  return 0;
}

// A mesh as Gmsh reads it: node coordinates by tag, and the number of
// elements per (elementary tag, element type).
struct GmshMesh {
  bool ok = false;
  std::map<int, std::array<double, 3>> nodes;
  std::map<std::pair<int, int>, int> elements;
  int count(int entity, int type) const {
    const auto it = elements.find({entity, type});
    return it == elements.end() ? 0 : it->second;
  }
};

// Runs `gmsh -0 file -format msh41` and reads its version 4.1 text file.
inline GmshMesh gmsh_read(const std::string& file) {
  GmshMesh m;
  const std::string out = kvtest::work_dir() + "/gmsh_out.msh";
  const std::string cmd = "gmsh -0 '" + file + "' -format msh41 -o '" + out + "' > /dev/null 2>&1";
  if (std::system(cmd.c_str()) != 0) return m;
  std::ifstream in(out);
  std::string line;
  while (std::getline(in, line)) {
    if (line == "$Nodes") {
      long nb = 0, nn = 0, lo = 0, hi = 0;
      in >> nb >> nn >> lo >> hi;
      for (long b = 0; b < nb; ++b) {
        int dim = 0, tag = 0, param = 0;
        long k = 0;
        in >> dim >> tag >> param >> k;
        std::vector<int> tags(static_cast<std::size_t>(k), 0);
        for (auto& t : tags) in >> t;
        for (int t : tags) {
          std::array<double, 3> x{};
          in >> x[0] >> x[1] >> x[2];
          m.nodes[t] = x;
        }
      }
    } else if (line == "$Elements") {
      long nb = 0, ne = 0, lo = 0, hi = 0;
      in >> nb >> ne >> lo >> hi;
      static const std::map<int, int> nodes_of_type = {{1, 2}, {2, 3}, {3, 4}, {4, 4}, {5, 8},
                                                       {6, 6}, {9, 6}, {15, 1}, {16, 8}};
      for (long b = 0; b < nb; ++b) {
        int dim = 0, tag = 0, type = 0;
        long k = 0;
        in >> dim >> tag >> type >> k;
        const int nn = nodes_of_type.count(type) ? nodes_of_type.at(type) : 0;
        for (long e = 0; e < k; ++e) {
          long v = 0;
          for (int i = 0; i <= nn; ++i) in >> v;
        }
        m.elements[{tag, type}] += int(k);
      }
      m.ok = true;
    }
  }
  return m;
}

}  // namespace nastest
