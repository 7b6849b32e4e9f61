// STL import and export, judged by numpy-stl and admesh on the real files of
// ../shared/data/stl and by files laid out by hand.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/messages.h"
#include "geometry/part_names.h"
#include "kvtest.h"
#include "model/dbfile.h"
#include "model/file_manager.h"
#include "model/parts.h"
#include "model/store.h"
#include "translate/stl_file.h"

namespace {

std::vector<int> g_msgs;
void record_msg(int n, const char*) { g_msgs.push_back(n); }

struct MsgCapture {
  MessageService saved = MSGSVC;
  MsgCapture() {
    g_msgs.clear();
    MSGSVC.print_msg = record_msg;
  }
  ~MsgCapture() { MSGSVC = saved; }
};

void fresh_model() {
  set_model_workspace_values();
  reset_model_store();
}

std::string stl_dir() { return kvtest::shared_data_dir() + "/stl/"; }

#define NEED_DATA()                                                          \
  if (kvtest::shared_data_dir().empty()) GTEST_SKIP() << "no ../shared/data"

// numpy-stl's reading of a file: facets, distinct vertices, box.
struct Judge {
  int facets = -1, nodes = -1;
  double lo[3] = {}, hi[3] = {};
};
Judge numpy_stl(const std::string& path) {
  const std::string script =
      "import sys, numpy as np\n"
      "from stl import mesh\n"
      "m = mesh.Mesh.from_file(sys.argv[1])\n"
      "v = m.vectors.reshape(-1, 3)\n"
      "print(len(m.vectors), len(np.unique(v, axis=0)), *v.min(axis=0), *v.max(axis=0))\n";
  const std::string py = kvtest::work_dir() + "/judge.py";
  kvtest::write_file(py, script);
  const std::string out = kvtest::run_command("/usr/bin/python3 -W ignore " + py + " '" + path + "'");
  Judge j;
  std::istringstream in(out);
  in >> j.facets >> j.nodes >> j.lo[0] >> j.lo[1] >> j.lo[2] >> j.hi[0] >> j.hi[1] >> j.hi[2];
  return j;
}

double admesh_volume(const std::string& path) {
  const std::string out = kvtest::run_command("admesh '" + path + "'");
  const auto at = out.find("Volume   :");
  if (at == std::string::npos) return -1;
  return std::atof(out.c_str() + at + 10);
}

int count_parts_named(const char* prefix) {
  int n = 0;
  for (int i = 1; i <= NPART; ++i)
    if (std::strncmp(PARTNAME[i], prefix, std::strlen(prefix)) == 0) ++n;
  return n;
}

void put_le32(std::string& s, std::uint32_t v) {
  for (int k = 0; k < 4; ++k) s.push_back(char((v >> (8 * k)) & 0xff));
}
void put_float(std::string& s, float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, 4);
  put_le32(s, u);
}
// A binary file: header text (padded to 80), declared count, the facets'
// vertices, attribute words `attr`.
std::string binary_stl(const std::string& header, std::uint32_t declared,
                       const std::vector<std::vector<float>>& tris, std::uint16_t attr = 0) {
  std::string s = header;
  s.resize(80, ' ');
  put_le32(s, declared);
  for (const auto& t : tris) {
    for (int k = 0; k < 3; ++k) put_float(s, 0);
    for (float f : t) put_float(s, f);
    s.push_back(char(attr & 0xff));
    s.push_back(char(attr >> 8));
  }
  return s;
}

}  // namespace

// Every real file against numpy-stl and the counts the files are known
// for: facets, nodes (distinct corners) and the box of the nodes.
TEST(StlImport, RealFilesAgreeWithNumpyStl) {
  NEED_DATA();
  struct Case {
    const char* file;
    int facets, nodes;
  } cases[] = {
      {"numpy-stl/binary/Cube.stl", 12, 8},        {"numpy-stl/binary/HalfDonut.stl", 288, 144},
      {"numpy-stl/binary/Moon.stl", 116, 60},      {"numpy-stl/binary/Star.stl", 68, 36},
      {"numpy-stl/binary/StarWithEmptyHeader.stl", 68, 36},
      {"other/blender_cube_binary.stl", 12, 8},    {"numpy-stl/ascii/Moon.stl", 116, 60},
      {"numpy-stl/ascii/Star.stl", 68, 36},        {"other/catia_fan_ascii.stl", 1792, 898},
      // Read although " solid" starts with a blank and the last facet of
      // HalfDonut says FACET in capitals.
      {"numpy-stl/ascii/Cube.stl", 12, 8},         {"numpy-stl/ascii/HalfDonut.stl", 288, 144},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    fresh_model();
    const std::string path = stl_dir() + c.file;
    EXPECT_EQ(import_stl_path(path.c_str()), 1);
    EXPECT_EQ(NELEM, c.facets);
    EXPECT_EQ(NNODE, c.nodes);
    // numpy-stl refuses the blank before "solid" and drops the facet in
    // capitals: those two are judged by their binary twins.
    std::string judged = c.file;
    if (judged == "numpy-stl/ascii/Cube.stl" || judged == "numpy-stl/ascii/HalfDonut.stl")
      judged.replace(judged.find("ascii"), 5, "binary");
    const Judge j = numpy_stl(stl_dir() + judged);
    EXPECT_EQ(j.facets, NELEM);
    EXPECT_EQ(j.nodes, NNODE);
    for (int k = 0; k < 3; ++k) {
      float lo = 1e30f, hi = -1e30f;
      for (int n = 1; n <= NNODE; ++n) {
        lo = std::fmin(lo, NODXYZ[n][k]);
        hi = std::fmax(hi, NODXYZ[n][k]);
      }
      EXPECT_NEAR(lo, j.lo[k], 1e-5);
      EXPECT_NEAR(hi, j.hi[k], 1e-5);
    }
    // One part of three-node shells.
    EXPECT_EQ(NPART, 1);
    EXPECT_EQ(std::string(PARTNAME[1], 8), "STL00000");
    for (int e = 1; e <= NELEM; ++e) {
      ASSERT_EQ(ELTYPE(ELCODE[e]), ELT_SHELL);
      ASSERT_EQ(ELNNODE(ELCODE[e]), 3);
      ASSERT_EQ(ELPART(ELCODE[e]), 1);
    }
  }
}

// The ASCII and binary twins give the same nodes in the same order and the
// same triangles.
TEST(StlImport, AsciiAndBinaryTwinsAgreeNodeForNode) {
  NEED_DATA();
  for (const char* name : {"Cube", "HalfDonut", "Moon", "Star"}) {
    SCOPED_TRACE(name);
    fresh_model();
    ASSERT_EQ(import_stl_path((stl_dir() + "numpy-stl/binary/" + name + ".stl").c_str()), 1);
    std::vector<std::array<float, 3>> nodes;
    for (int n = 1; n <= NNODE; ++n) nodes.push_back({NODXYZ[n][0], NODXYZ[n][1], NODXYZ[n][2]});
    std::vector<std::array<int, 3>> tris;
    for (int e = 1; e <= NELEM; ++e) tris.push_back({ELEMREC[e][2], ELEMREC[e][3], ELEMREC[e][4]});
    fresh_model();
    ASSERT_EQ(import_stl_path((stl_dir() + "numpy-stl/ascii/" + name + ".stl").c_str()), 1);
    ASSERT_EQ(NNODE, int(nodes.size()));
    ASSERT_EQ(NELEM, int(tris.size()));
    for (int n = 1; n <= NNODE; ++n)
      for (int k = 0; k < 3; ++k) ASSERT_NEAR(NODXYZ[n][k], nodes[n - 1][k], 1e-5);
    for (int e = 1; e <= NELEM; ++e)
      for (int k = 0; k < 3; ++k) ASSERT_EQ(ELEMREC[e][2 + k], tris[e - 1][k]);
  }
}

// The fan of CATIA (CRLF lines, exponents) is a closed surface.
TEST(StlImport, CatiaFanIsClosed) {
  NEED_DATA();
  fresh_model();
  ASSERT_EQ(import_stl_path((stl_dir() + "other/catia_fan_ascii.stl").c_str()), 1);
  std::map<std::pair<int, int>, int> edges;
  for (int e = 1; e <= NELEM; ++e)
    for (int k = 0; k < 3; ++k) {
      int a = ELEMREC[e][2 + k], b = ELEMREC[e][2 + (k + 1) % 3];
      if (a > b) std::swap(a, b);
      ++edges[{a, b}];
    }
  for (const auto& [edge, uses] : edges) ASSERT_EQ(uses, 2);
  EXPECT_EQ(NNODE - int(edges.size()) + NELEM, 2);
}

// Corners closer than 0.001 in every coordinate merge; farther ones do
// not. A second import makes the next part of the series and never reuses
// the nodes of the first.
TEST(StlImport, MergeDistanceAndPartSeries) {
  fresh_model();
  const std::string path = kvtest::work_dir() + "/two.stl";
  kvtest::write_file(path,
                     "solid two\n"
                     "facet normal 0 0 1\n outer loop\n vertex 0 0 0\n vertex 1 0 0\n"
                     " vertex 0 1 0\n endloop\nendfacet\n"
                     "facet normal 0 0 1\n outer loop\n vertex 1.0005 0 0\n vertex 1 1 0\n"
                     " vertex 0.002 1 0\n endloop\nendfacet\n"
                     "facet normal 0 0 1\n outer loop\n vertex 5 5 5\n vertex 6 5 5\n");  // open, no endsolid
  ASSERT_EQ(import_stl_path(path.c_str()), 1);
  EXPECT_EQ(NELEM, 2);
  EXPECT_EQ(NNODE, 5);  // 1.0005 merges with 1; 0.002 stays apart from 0
  EXPECT_EQ(ELEMREC[2][2], 2);
  EXPECT_EQ(NODEID[1], 101);
  ASSERT_EQ(import_stl_path(path.c_str()), 1);
  EXPECT_EQ(NNODE, 10);
  EXPECT_EQ(std::string(PARTNAME[2], 8), "STL00001");
  EXPECT_EQ(ELPART(ELCODE[3]), 2);
  EXPECT_EQ(count_parts_named("STL"), 2);
}

// Crowded corners against the plain rule, applied by brute force: a corner
// takes the oldest node within 0.001 in every coordinate, else a new one.
// The corners lie in tight clusters (many exact repeats, many within and
// just beyond the merge distance), in a box made wide by one far facet.
// The ASCII twin spells the same values in several ways; its reference
// coordinates are read by strtof.
TEST(StlImport, CrowdedCornersMergeAsTheBruteForceRule) {
  std::uint64_t seed = 12345;
  auto next = [&] {
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    return std::uint32_t(seed >> 33);
  };
  std::vector<std::array<float, 3>> centres;
  for (int i = 0; i < 40; ++i)
    centres.push_back({float(next() % 7) * 0.003f, float(next() % 5) * 0.0021f, float(next() % 3)});
  std::vector<std::vector<float>> tris;
  std::vector<std::array<float, 3>> recent;
  for (int t = 0; t < 1500; ++t) {
    std::vector<float> v;
    for (int c = 0; c < 3; ++c) {
      std::array<float, 3> p;
      if (!recent.empty() && next() % 3 == 0) {
        p = recent[next() % recent.size()];  // the same corner again
      } else {
        p = centres[next() % centres.size()];
        for (float& x : p) x += (float(next() % 4001) - 2000.0f) * 1e-6f;  // up to 0.002 off
        recent.push_back(p);
      }
      v.insert(v.end(), p.begin(), p.end());
    }
    tris.push_back(v);
  }
  tris.push_back({1e6f, -2e5f, 3e5f, 1e6f, 1, 0, -5e5f, 0, 1});
  // The ASCII twin: the values as %.9g (exact), %.6e, %f, with a plus sign
  // or a capital E, the keywords in any case.
  std::string text = "  Solid crowd\n";
  std::vector<std::vector<float>> ascii_tris;
  int spelling = 0;
  for (const auto& t : tris) {
    text += spelling % 2 ? "FACET NORMAL 0 0 1\n" : "facet normal 0 0 1\n";
    text += " outer loop\n";
    std::vector<float> read;
    for (int c = 0; c < 3; ++c) {
      text += spelling % 5 == 3 ? "  VERTEX" : "  vertex";
      for (int k = 0; k < 3; ++k) {
        const float x = t[std::size_t(3 * c + k)];
        char num[64];
        switch (spelling++ % 5) {
          case 0: std::snprintf(num, sizeof num, "%.9g", double(x)); break;
          case 1: std::snprintf(num, sizeof num, "%.6e", double(x)); break;
          case 2: std::snprintf(num, sizeof num, "%f", double(x)); break;
          case 3: std::snprintf(num, sizeof num, x < 0 ? "%.5E" : "+%.5E", double(x)); break;
          default: std::snprintf(num, sizeof num, "%.3f", double(x)); break;
        }
        text += std::string(" ") + num;
        read.push_back(std::strtof(num, nullptr));
      }
      text += "\r\n";
    }
    text += " endloop\nendfacet\n";
    ascii_tris.push_back(read);
  }
  text += "endsolid crowd\n";

  const std::string bin = kvtest::work_dir() + "/crowd.stl";
  const std::string asc = kvtest::work_dir() + "/crowd_ascii.stl";
  kvtest::write_file(bin, binary_stl("crowd", std::uint32_t(tris.size()), tris));
  kvtest::write_file(asc, text);
  for (const auto& [path, want] : {std::make_pair(bin, tris), std::make_pair(asc, ascii_tris)}) {
    SCOPED_TRACE(path);
    // The rule, by brute force.
    std::vector<std::array<float, 3>> nodes;
    std::vector<int> corner_node;
    for (const auto& t : want)
      for (int c = 0; c < 3; ++c) {
        const float* p = &t[std::size_t(3 * c)];
        int found = 0;
        for (std::size_t n = 0; n < nodes.size() && !found; ++n)
          if (std::fabs(p[0] - nodes[n][0]) < 0.001f && std::fabs(p[1] - nodes[n][1]) < 0.001f &&
              std::fabs(p[2] - nodes[n][2]) < 0.001f)
            found = int(n) + 1;
        if (!found) {
          nodes.push_back({p[0], p[1], p[2]});
          found = int(nodes.size());
        }
        corner_node.push_back(found);
      }
    fresh_model();
    ASSERT_EQ(import_stl_path(path.c_str()), 1);
    ASSERT_EQ(NELEM, int(want.size()));
    ASSERT_EQ(NNODE, int(nodes.size()));
    EXPECT_GT(NNODE, 300) << "clusters of distinct nodes";
    EXPECT_LT(NNODE, int(3 * want.size()) / 2) << "and many merges";
    int wrong = 0;
    for (int e = 1; e <= NELEM; ++e)
      for (int c = 0; c < 3; ++c) wrong += ELEMREC[e][2 + c] != corner_node[std::size_t(3 * (e - 1) + c)];
    EXPECT_EQ(wrong, 0);
    for (int n = 1; n <= NNODE; ++n)
      for (int k = 0; k < 3; ++k) wrong += NODXYZ[n][k] != nodes[std::size_t(n - 1)][std::size_t(k)];
    EXPECT_EQ(wrong, 0) << "coordinates as read";
  }
}

TEST(StlImport, PartNamesOfTheSeries) {
  struct Case {
    long long k;
    const char* name;
  } cases[] = {{0, "STL00000"}, {1, "STL00001"}, {42, "STL00042"}, {99999, "STL99999"},
               {123456, "ST123456"}, {1234567, "S1234567"}, {123456789, "12345678"}};
  for (const Case& c : cases) {
    char out[9];
    stl_part_name(c.k, out);
    EXPECT_STREQ(out, c.name);
  }
  fresh_model();
  int p = add_part("STL00000");
  ASSERT_GT(p, 0);
  EXPECT_EQ(part_name_exists("STL00000"), 1);
  EXPECT_EQ(part_name_exists("STL0000"), 0);
  EXPECT_EQ(part_name_exists(""), 0);
  add_part("AB");
  EXPECT_EQ(part_name_exists("AB"), 1);
  EXPECT_EQ(part_name_exists("ab"), 0);
}

// Binary files laid out by hand: the size decides over a "solid" header
// and a colour attribute; a count beyond the file reads what it holds; a
// count of 0 makes an empty part; a coordinate beyond 1e18 refuses the file.
TEST(StlImport, BinaryLayouts) {
  MsgCapture msgs;
  const std::vector<std::vector<float>> tri = {{0, 0, 0, 1, 0, 0, 0, 1, 0},
                                               {1, 0, 0, 1, 1, 0, 0, 1, 0}};
  const std::string path = kvtest::work_dir() + "/b.stl";
  struct Case {
    const char* what;
    std::string bytes;
    int result, facets, parts;
  } cases[] = {
      {"solid header", binary_stl("solid made by hand", 2, tri), 1, 2, 1},
      {"colour attribute", binary_stl("colour", 2, tri, 0x7c1f), 1, 2, 1},
      {"one trailing byte", binary_stl("x", 2, tri) + "\n", 1, 2, 1},
      {"count beyond the file", binary_stl("x", 0x7fffffff, tri), 1, 2, 1},
      {"no facet", binary_stl("x", 0, {}), 0, 0, 1},
      {"bad coordinate", binary_stl("x", 2, {tri[0], {0, 0, 0, 2e18f, 0, 0, 0, 1, 0}}), -1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh_model();
    g_msgs.clear();
    kvtest::write_file(path, c.bytes);
    EXPECT_EQ(import_stl_path(path.c_str()), c.result);
    EXPECT_EQ(NELEM, c.facets);
    EXPECT_EQ(NPART, c.parts);
    if (c.result == -1) {
      EXPECT_EQ(g_msgs, std::vector<int>{100819});
    }
  }
  // A text that is no STL creates nothing.
  fresh_model();
  kvtest::write_file(path, "hello\n");
  EXPECT_EQ(import_stl_path(path.c_str()), -1);
  EXPECT_EQ(NPART, 0);
  EXPECT_EQ(import_stl_path((kvtest::work_dir() + "/missing.stl").c_str()), -1);
}

namespace {

void add_node(float x, float y, float z) {
  ++NNODE;
  NODXYZ[NNODE][0] = x;
  NODXYZ[NNODE][1] = y;
  NODXYZ[NNODE][2] = z;
  NODEID[NNODE] = ++MAXNID * 100;
}
void add_elem(int type, std::vector<int> nodes) {
  ++NELEM;
  ELEMREC[NELEM][0] = ++MAXEID;
  for (std::size_t k = 0; k < nodes.size(); ++k) ELEMREC[NELEM][2 + k] = nodes[k];
  SETELCODE(ELCODE[NELEM], type, 1, int(nodes.size()), 0, 0, 0);
}

}  // namespace

// A quad gives the facets 1-2-3 and 3-4-1; a degenerate triangle gets the
// normal (0, 0, 1); a three-node beam is not a facet.
TEST(StlExport, FacetsOfShellsOnly) {
  fresh_model();
  add_part("P");
  add_node(0, 0, 0);
  add_node(1, 0, 0);
  add_node(1, 1, 0);
  add_node(0, 1, 0);
  add_elem(ELT_SHELL, {1, 2, 3, 4});
  add_elem(ELT_SHELL, {1, 1, 1});
  add_elem(ELT_BEAM, {1, 2, 3});
  const std::string path = kvtest::work_dir() + "/out.stl";
  std::strcpy(FILEPATH, path.c_str());
  int status = 0;
  export_stl_file(status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(kvtest::read_file(path),
            "solid kestrova stl\n"
            "facet normal 0.000000 0.000000 1.000000\n outer loop\n"
            " vertex 0.000000 0.000000 0.000000\n vertex 1.000000 0.000000 0.000000\n"
            " vertex 1.000000 1.000000 0.000000\n endloop\nendfacet\n"
            "facet normal 0.000000 0.000000 1.000000\n outer loop\n"
            " vertex 1.000000 1.000000 0.000000\n vertex 0.000000 1.000000 0.000000\n"
            " vertex 0.000000 0.000000 0.000000\n endloop\nendfacet\n"
            "facet normal 0.000000 0.000000 1.000000\n outer loop\n"
            " vertex 0.000000 0.000000 0.000000\n vertex 0.000000 0.000000 0.000000\n"
            " vertex 0.000000 0.000000 0.000000\n endloop\nendfacet\n"
            "endsolid kestrova stl\n");
  // A file that cannot be written gives -1.
  std::strcpy(FILEPATH, (kvtest::work_dir() + "/no/such/folder/out.stl").c_str());
  export_stl_file(status);
  EXPECT_EQ(status, -1);
}

// The Cube goes out and admesh measures its volume; the file comes back
// with the same mesh.
TEST(StlExport, CubeRoundTripHasVolumeEight) {
  NEED_DATA();
  fresh_model();
  ASSERT_EQ(import_stl_path((stl_dir() + "numpy-stl/binary/Cube.stl").c_str()), 1);
  const std::string out = kvtest::work_dir() + "/cube_out.stl";
  ASSERT_EQ(write_stl_file(out.c_str()), 1);
  EXPECT_NEAR(admesh_volume(out), 8.0, 1e-6);
  fresh_model();
  ASSERT_EQ(import_stl_path(out.c_str()), 1);
  EXPECT_EQ(NELEM, 12);
  EXPECT_EQ(NNODE, 8);
}
