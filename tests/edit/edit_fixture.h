// Shared set-up of the mesh editing kernel tests: an empty model store with
// its scratch set open in the test's own folder, empty logs and scripts.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kernel_scripts.h"
#include "call_logs.h"
#include "base/command_standins.h"
#include "app/startup.h"
#include "edit/kernel_messages.h"
#include "edit/kernel_neighbours.h"
#include "kvtest.h"
#include "model/model_files.h"
#include "model/store.h"

namespace edit_test {

class EditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    set_model_workspace_values();
    DBPATH[0] = 0;
    NNODE = MAXNID = NELEM = MAXEID = NLINE = NLPT = NSURF = NPART = 0;
    int st = 0;
    OPENSCRSET(st);
    ASSERT_EQ(st, 0);
    clear_kernel_msg_log();
    clear_standin_command_log();
    clear_scripts();
  }
  void TearDown() override { CLOSESCRSET(); }
};

// Appends a node with the given ID (status 1) and coordinates.
inline int add_test_node(int id, float x, float y, float z) {
  int i = ++NNODE;
  NODEID[i] = id * 100 + 1;
  NODXYZ[i][0] = x;
  NODXYZ[i][1] = y;
  NODXYZ[i][2] = z;
  if (id > MAXNID) MAXNID = id;
  return i;
}

// Appends an element record of the type and part with the given node
// indices.
inline int add_test_elem(int id, int type, int part, const std::vector<int>& nodes) {
  int e = ++NELEM;
  std::memset(ELEMREC[e], 0, sizeof ELEMREC[e]);
  ELEMREC[e][0] = id;
  for (std::size_t k = 0; k < nodes.size() && k < 8; ++k) ELEMREC[e][2 + k] = nodes[k];
  SETELCODE(ELCODE[e], type, part, int(nodes.size()), 0, 0, 0);
  if (id > MAXEID) MAXEID = id;
  return e;
}

inline int count_in_log(const std::string& name) {
  int n = 0;
  for (const std::string& s : standin_command_log()) n += s == name;
  return n;
}

inline std::vector<int> msg_numbers() {
  std::vector<int> out;
  for (const KernelMsg& m : kernel_msg_log()) out.push_back(m.number);
  return out;
}

}  // namespace edit_test
