// Shared by the database file, undo and repair tests: a small model, a
// digest of the model store, and a look at the numbered messages shown.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/messages.h"
#include "app/resources.h"
#include "model/db_format.h"
#include "model/scratch_files.h"
#include "graphics/graphics.h"
#include "model/file_manager.h"
#include "model/lines.h"
#include "model/nodes_elements.h"
#include "model/parts.h"
#include "model/store.h"

namespace dbtest {

// FNV-1a over the bytes of the model store arrays in use.
struct Digest {
  std::uint64_t h = 1469598103934665603ull;
  void add(const void* p, std::size_t n) {
    const unsigned char* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  template <typename T>
  void word(const T& v) {
    add(&v, sizeof v);
  }
};

inline std::uint64_t lines_digest() {
  Digest d;
  d.word(NLINE);
  d.word(NLPT);
  d.add(&LINEPK[1], sizeof(int) * static_cast<std::size_t>(NLINE));
  d.add(&LINEXYZ[1], 12 * static_cast<std::size_t>(NLPT));
  return d.h;
}

inline std::uint64_t nodes_digest() {
  Digest d;
  d.word(NNODE);
  d.add(&NODEID[1], sizeof(int) * static_cast<std::size_t>(NNODE));
  d.add(&NODXYZ[1], 12 * static_cast<std::size_t>(NNODE));
  return d.h;
}

inline std::uint64_t parts_digest() {
  Digest d;
  d.word(NPART);
  d.add(&PARTNAME[1], PARTNAME_LEN * static_cast<std::size_t>(NPART));
  d.add(&PARTID[1], sizeof(int) * static_cast<std::size_t>(NPART));
  d.add(&PARTON[1], sizeof(int) * static_cast<std::size_t>(NPART));
  return d.h;
}

inline std::uint64_t elems_digest() {
  Digest d;
  d.word(NELEM);
  d.add(&ELEMREC[1], sizeof ELEMREC[0] * static_cast<std::size_t>(NELEM));
  d.add(&ELCODE[1], sizeof ELCODE[0] * static_cast<std::size_t>(NELEM));
  return d.h;
}

inline std::uint64_t model_digest() {
  Digest d;
  d.word(lines_digest());
  d.word(nodes_digest());
  d.word(parts_digest());
  d.word(elems_digest());
  return d.h;
}

// An empty model store with its counters back at their start values.
inline void fresh_model() {
  set_model_workspace_values();
  reset_model_store();
  MAXPRID = 0;
}

// A model of two parts: a 3 x 3 grid of nodes with four shells in part 1,
// a beam in part 2, and two lines. `shift` moves every coordinate, so that
// two models built with different shifts differ in every node.
inline void build_model(float shift = 0.0f) {
  int p1 = add_part("BLANK");
  int p2 = add_part("DIE");
  int grid[9];
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      float xyz[3] = {10.0f * i + shift, 10.0f * j - shift, 0.5f * i * j + shift};
      grid[3 * j + i] = add_node(xyz);
    }
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 2; ++i) {
      int quad[4] = {grid[3 * j + i], grid[3 * j + i + 1], grid[3 * j + i + 4], grid[3 * j + i + 3]};
      add_elem(p1, 4, quad);
    }
  int beam[2] = {grid[0], grid[8]};
  add_elem(p2, 2, beam);
  float pts1[6] = {0.0f + shift, 0, 0, 20, 0, 0};
  float pts2[9] = {0, 0, 5.0f + shift, 10, 10, 5, 20, 20, 5};
  add_line(p1, 2, pts1, 0);
  add_line(p2, 3, pts2, 0);
  VIEWWIN[0] = -5.0f - shift;
  VIEWWIN[1] = 25.0f;
  VIEWWIN[2] = -5.0f;
  VIEWWIN[3] = 22.0f;
}

// The lines the message window got so far, oldest first.
inline std::vector<std::string> shown_lines() {
  std::vector<std::string> out;
  for (MsgQueueItem* q = MSGQUEUE; q; q = q->next) out.emplace_back(q->text);
  return out;
}

// True when a line that begins like message `number` (its text up to the
// first argument) was shown.
inline bool msg_shown(int number) {
  char text[1024];
  get_msg_text(number, text);
  std::string head = text;
  std::size_t arg = head.find("%V");
  if (arg != std::string::npos) head.resize(arg);
  if (head.empty()) return false;
  for (const std::string& line : shown_lines())
    if (line.compare(0, head.size(), head) == 0) return true;
  return false;
}

inline std::string read_bytes(const std::string& path) {
  std::string s;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return s;
  char buffer[65536];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) s.append(buffer, n);
  std::fclose(f);
  return s;
}

inline void write_bytes(const std::string& path, const std::string& data) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  std::fwrite(data.data(), 1, data.size(), f);
  std::fclose(f);
}

// Tests that save and load database files: a fresh workspace, the scratch
// files and the message catalogue, removed again afterwards.
class DbFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    set_model_workspace_values();
    init_temp_files();
    open_msg_catalogue();
    reset_db_block_hooks();
  }
  void TearDown() override { remove_temp_files(); }
};

}  // namespace dbtest
