// The surface mesh scratch file read back by an independent reader
// (Python struct), and the model's counters set back after it.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "base/command_standins.h"
#include "geometry/pool_surface.h"
#include "kvtest.h"
#include "mesh/surf_mesh_file.h"
#include "model/store.h"

namespace {

// Every value of the file as the layout describes it, one token each.
std::vector<std::string> python_read(const std::string& path) {
  const std::string script =
      "import struct, sys\n"
      "d = open(sys.argv[1], 'rb').read()\n"
      "o = 0\n"
      "def i():\n"
      "    global o\n"
      "    v = struct.unpack_from('=i', d, o)[0]; o += 4; return v\n"
      "out = []\n"
      "ns = i(); out.append(ns)\n"
      "for s in range(ns):\n"
      "    out.append(i()); k = i(); out.append(k)\n"
      "    for a in range(k):\n"
      "        out.extend('%.4f' % c for c in struct.unpack_from('=3f', d, o)); o += 12\n"
      "    m = i(); out.append(m)\n"
      "    for e in range(m):\n"
      "        eid = i(); n = i(); n2 = i(); out.extend([eid, n, n2] + [i() for j in range(n)])\n"
      "out.append('end' if o == len(d) else 'extra')\n"
      "print(' '.join(str(x) for x in out))\n";
  const std::string py = kvtest::work_dir() + "/read_mesh_file.py";
  kvtest::write_file(py, script);
  std::istringstream in(kvtest::run_command("/usr/bin/python3 " + py + " '" + path + "'"));
  std::vector<std::string> tokens;
  for (std::string t; in >> t;) tokens.push_back(t);
  return tokens;
}

std::vector<std::string> tokens(std::initializer_list<const char*> l) { return {l.begin(), l.end()}; }

TEST(SurfMeshFile, EmptyModelIsOneZero) {
  const std::string path = kvtest::work_dir() + "/empty.bin";
  std::FILE* f = std::fopen(path.c_str(), "w+b");
  ASSERT_NE(f, nullptr);
  std::fputs("old contents that the file starts over", f);
  EXPECT_EQ(write_surf_mesh_file(f), 1);
  std::fclose(f);
  // Written from the start; what lay behind stays (the reader reads the
  // count only).
  EXPECT_EQ(python_read(path).front(), "0");
  f = std::fopen(path.c_str(), "wb");
  EXPECT_EQ(write_surf_mesh_file(f), 1);
  std::fclose(f);
  EXPECT_EQ(python_read(path), tokens({"0", "end"}));
}

std::vector<std::string> traced;
void trace(const char* name) { traced.push_back(name); }

TEST(SurfMeshFile, SurfacesAreWrittenInOrderAndTheCountersRestored) {
  pool_surface::Spec s;
  s.ku = s.kv = {0, 0, 1, 1};
  s.cps = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {10, 10, 0}};
  s.loops = {pool_surface::square(0, 10, 0, 10), pool_surface::square(0, 1, 0, 1)};
  s.loop_flag = 1;
  NPART = 2;
  PARTID[1] = 11, PARTID[2] = 22;
  s.part = 2;
  pool_surface::put(s);
  s.part = 1;
  pool_surface::put(s);
  NNODE = 7, MAXNID = 70, NELEM = 3, MAXEID = 30;
  NODECAP = NODE_SLOTS, ELEMCAP = ELEM_SLOTS;
  traced.clear();
  STANDINTRACE = trace;
  const std::string path = kvtest::work_dir() + "/two.bin";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(write_surf_mesh_file(f), 1);
  std::fclose(f);
  STANDINTRACE = nullptr;
  EXPECT_EQ(NNODE, 7);
  EXPECT_EQ(MAXNID, 70);
  EXPECT_EQ(NELEM, 3);
  EXPECT_EQ(MAXEID, 30);
  const std::vector<std::string> got = python_read(path);
  ASSERT_GE(got.size(), 2u);
  EXPECT_EQ(got[0], "2");
  EXPECT_EQ(got[1], "22");
  EXPECT_EQ(got.back(), "end");
  if (!traced.empty()) {
    // While a routine on the way (the trimmed boundary segments) is not
    // built, each surface has no mesh.
    EXPECT_EQ(got, tokens({"2", "22", "0", "0", "11", "0", "0", "end"}));
    GTEST_SKIP() << traced.front() << " is not built yet";
  }
  // With the mesher: the first surface's nodes follow the model's seven,
  // the second's follow the first's.
  // The nodes stay in the store's arrays beyond the restored count.
  std::size_t at = 1;
  int first_node = 7;
  for (const char* part : {"22", "11"}) {
    EXPECT_EQ(got[at++], part);
    const int k = std::stoi(got[at++]);
    EXPECT_GT(k, 0);
    for (int a = 0; a < k; ++a)
      for (int c = 0; c < 3; ++c) {
        char want[32];
        std::snprintf(want, sizeof want, "%.4f", NODXYZ[first_node + 1 + a][c]);
        EXPECT_EQ(got[at++], want);
      }
    const int m = std::stoi(got[at++]);
    EXPECT_GT(m, 0);
    for (int e = 0; e < m; ++e) {
      const int n = std::stoi(got[at + 1]);
      EXPECT_EQ(got[at + 2], got[at + 1]);
      for (int j = 0; j < n; ++j) {
        const int idx = std::stoi(got[at + 3 + std::size_t(j)]);
        EXPECT_GE(idx, first_node);
        EXPECT_LT(idx, first_node + k);
      }
      at += 3 + std::size_t(n);
    }
    first_node += k;
  }
  EXPECT_EQ(got[at], "end");
}

TEST(SurfMeshFile, AFailedWriteIsReportedAndTheCountersStillRestored) {
  const std::string path = kvtest::work_dir() + "/ro.bin";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  std::fclose(f);
  f = std::fopen(path.c_str(), "rb");
  NNODE = 5, MAXNID = 9;
  testing::internal::CaptureStdout();
  EXPECT_EQ(write_surf_mesh_file(f), 0);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("write_surf_mesh_file: cannot write the scratch file"),
            std::string::npos);
  std::fclose(f);
  EXPECT_EQ(NNODE, 5);
  EXPECT_EQ(MAXNID, 9);
}

}  // namespace
