// The boundary-condition card writers.
#include "translate/bc_cards.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "analysis/analysis_setup.h"
#include "analysis/curves/load_curve_command.h"
#include "analysis/deck_writer.h"
#include "edit/vector_sets.h"
#include "model/kernel_units.h"
#include "model/model_files.h"
#include "model/model_services.h"
#include "model/part_ops.h"
#include "model/set_records.h"
#include "model/store.h"
#include "translate/export_format.h"

namespace {

int node_id(int k) { return IDIV100(NODEID[k]); }

}  // namespace

void write_bc_loads(std::FILE* f) {
  if (!f || NLOADSET <= 0) return;
  const std::size_t rows = static_cast<std::size_t>(std::max(NNODE, NELEM)) + 1;
  std::vector<float> buf(3 * rows);
  auto* r = reinterpret_cast<float(*)[3]>(buf.data());
  unit_rewind(LUNLOD);
  for (int s = 1; s <= NLOADSET; ++s) {
    if (LOADSETCNT[s] <= 0) continue;  // an empty set left no record
    int kind = 0, st = 0;
    RDVECSET(r, LOADSETCNT[s], kind, LUNLOD, st);
    if (st != 1) continue;
    if (kind == 1) {
      std::fprintf(f, "%s\t\t\t\t\n", "*LOAD_NODE_POINT");
      std::fprintf(f, "%s\t%s\t%s\t%s\t\n", "      NODE", "       DOF", "      LCID", "        SF");
      for (int k = 1; k <= NNODE; ++k) {
        if (static_cast<int>(r[k][0]) == 0) continue;
        std::fprintf(f, "%10d\t%10d\t%10d\t%10.3f\t\n", node_id(k), static_cast<int>(r[k][0]),
                     static_cast<int>(r[k][1]), r[k][2] == 0 ? 1.0 : double(r[k][2]));
      }
    } else if (kind == 2) {
      std::fprintf(f, "%s\t\t\t\t\n", "*LOAD_SHELL_ELEMENT");
      std::fprintf(f, "'%s\t%s\t%s\t%s\t\n", "       EID", "      LCID", "        SF", "        AT");
      for (int e = 1; e <= NELEM; ++e) {
        if (static_cast<int>(r[e][0]) == 0) continue;
        std::fprintf(f, "%10d\t%10d\t%10.3f\t%10.3f\t\n", ELEMREC[e][0], static_cast<int>(r[e][0]),
                     r[e][1] == 0 ? 1.0 : double(r[e][1]), double(r[e][2]));
      }
    }
  }
}

void write_bc_spcs(std::FILE* f) {
  if (!f || NSPCSET < 1) return;
  std::vector<int> merged(static_cast<std::size_t>(NNODE) + 1, 0), codes(static_cast<std::size_t>(NODE_SLOTS) + 1);
  unit_rewind(LUNBCN);
  std::fprintf(f, "%s\t\t\t\t\t\t\t\t\n", "*BOUNDARY_SPC_NODE");
  std::fprintf(f, "%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t\n", "$ NID/NSID", "       CID", "      DOFX", "      DOFY",
               "      DOFZ", "     DOFRX", "     DOFRY", "     DOFRZ");
  for (int s = 1; s <= NSPCSET; ++s) {
    const int n = SPCSETCNT[s];
    if (n == 0) continue;
    int st = 0;
    RDINTREC(codes.data(), n, LUNBCN, st);
    if (st != 1) break;
    for (int j = 1; j <= n && j <= NNODE; ++j) {
      const int c = codes[static_cast<std::size_t>(j)];
      if (c <= 0) continue;
      int& m = merged[static_cast<std::size_t>(j)];
      m = m < 1 ? c : COMBINEDOF(m, c);
    }
  }
  for (int k = 1; k <= NNODE; ++k) {
    const int c = merged[static_cast<std::size_t>(k)];
    if (c <= 0 || node_id(k) <= 0) continue;
    const int sys = c / 1000000;
    int cid = 0;
    float o[3], a1[3], a2[3];
    if (sys < 1 || get_lcs(sys - 1, cid, o, a1, a2) != 1) cid = 0;
    int flag[7] = {};
    for (int d = c % 1000000; d > 0; d /= 10)
      if (d % 10 >= 1 && d % 10 <= 6) flag[d % 10] = 1;
    std::fprintf(f, "%10d\t%10d\t%10d\t%10d\t%10d\t%10d\t%10d\t%10d\t\n", node_id(k), cid, flag[1], flag[2], flag[3],
                 flag[4], flag[5], flag[6]);
  }
}

void write_bc_velocities(std::FILE* f) {
  if (!f || NVELNOD < 1) return;
  char path[1024];
  kernel_file_name("kestrova.inv", path);
  std::FILE* in = std::fopen(path, "rb");
  if (!in) return;
  const std::size_t n = static_cast<std::size_t>(NNODE) + 1;
  std::vector<float> v(3 * n, 0.0f), w(3 * n, 0.0f);
  // Framed records: node index, three velocities, three rotational ones.
  for (int r = 0; r < NVELNOD; ++r) {
    int head = 0, tail = 0, node = 0;
    float vals[6];
    if (std::fread(&head, 4, 1, in) != 1 || head != 28 || std::fread(&node, 4, 1, in) != 1 ||
        std::fread(vals, 4, 6, in) != 6 || std::fread(&tail, 4, 1, in) != 1 || tail != 28)
      break;
    if (node < 1 || node > NNODE) continue;
    std::memcpy(&v[3 * static_cast<std::size_t>(node)], vals, 12);
    std::memcpy(&w[3 * static_cast<std::size_t>(node)], vals + 3, 12);
  }
  std::fclose(in);
  std::fprintf(f, "%s\t\t\t\t\t\t\t\n", "*INITIAL_VELOCITY_NODE");
  std::fprintf(f, "%s\t%s\t%s\t%s\t%s\t%s\t%s\t\n", "       NID", "        VX", "        VY", "        VZ", "       VXR",
               "       VYR", "       VZR");
  for (int k = 1; k <= NNODE; ++k) {
    const float* a = &v[3 * static_cast<std::size_t>(k)];
    const float* b = &w[3 * static_cast<std::size_t>(k)];
    if (a[0] == 0 && a[1] == 0 && a[2] == 0 && b[0] == 0 && b[1] == 0 && b[2] == 0) continue;
    std::fprintf(f, "%d\t%s\t%s\t%s\t%s\t%s\t%s\t\n", node_id(k), c_e3(a[0], 10, 3, false).c_str(),
                 c_e3(a[1], 10, 2, true).c_str(), c_e3(a[2], 10, 2, true).c_str(), c_e3(b[0], 10, 2, true).c_str(),
                 c_e3(b[1], 10, 2, true).c_str(), c_e3(b[2], 10, 2, true).c_str());
  }
}

void write_bc_stoppers(std::FILE* f) {
  const int n = std::min(STOPPERS.count, 10);
  if (!f || n <= 0) return;
  std::fprintf(f, "%s\t\t\t\t\t\t\t\t\n", "*CONSTRAINED_RIGID_BODY_STOPPERS");
  const double tend = ENDTIME > 0 ? 1.05 * double(ENDTIME) : 100000.0;
  for (int k = 1; k <= n; ++k) {
    const int i = k - 1;
    const int base = MAXLCID + 3 * (k - 1);
    const float lmax = STOPPERS.param[0][i], lmin = STOPPERS.param[1][i], lvel = STOPPERS.param[2][i];
    std::fprintf(f, "%s\t%s\t%s\t%s\t\n", "$  RIGID BODY TRAVEL LIMIT IS:", c_e3(lmax, 12, 3, false).c_str(),
                 c_e3(lmin, 12, 3, false).c_str(), c_e3(lvel, 12, 3, false).c_str());
    std::fprintf(f, "%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t\n", "$      PID", "     LCMAX", "     LCMIN", "    PSIDMX",
                 "    PSIDMN", "    LCVMNX", "       DIR", "       VID");
    const int lcmax = lmax > 0 ? base + 11 : 0, lcmin = lmin > 0 ? base + 12 : 0, lcv = lvel > 0 ? base + 13 : 0;
    const bool vec = STOPPERS.vecflag[i] > 0;
    const int p = STOPPERS.part[i];
    const int pid = p >= 1 && p <= NPART ? PARTID[p] : 0;
    std::fprintf(f, "%10d\t%10d\t%10d\t%10d\t%10d\t%10d\t%10d\t%10d\t\n", pid, -lcmax, -lcmin, 0, 0, lcv,
                 vec ? 4 : ISTROKE, vec ? k : 0);
    std::fprintf(f, "%s\t%s\t\n", "$       TB", "        TD");
    std::fprintf(f, "%f\t%f\t\n", double(STOPPERS.param[3][i]), double(STOPPERS.param[4][i]));
    const int ids[3] = {lcmax, lcmin, lcv};
    const float limit[3] = {lmax, lmin, lvel};
    for (int c = 0; c < 3; ++c) {
      if (ids[c] == 0) continue;
      std::fprintf(f, "%s\t\n", "*DEFINE_CURVE");
      std::fprintf(f, "%10d\t\n", ids[c]);
      std::fprintf(f, "    %s\t    %s\t\n", c_e3(0.0, 16, 9, true).c_str(), c_e3(limit[c], 16, 9, true).c_str());
      std::fprintf(f, "    %s\t    %s\t\n", c_e3(tend, 16, 9, true).c_str(), c_e3(limit[c], 16, 9, true).c_str());
    }
    if (vec) {
      std::fprintf(f, "%s\t\n", "*DEFINE_VECTOR");
      std::fprintf(f, "%10d\t %s\t %s\t %s\t %s\t %s\t %s\t\n", k, c_e3(0, 9, 3, false).c_str(),
                   c_e3(0, 9, 3, false).c_str(), c_e3(0, 9, 3, false).c_str(),
                   c_e3(STOPPERS.vec[i][0], 9, 3, false).c_str(), c_e3(STOPPERS.vec[i][1], 9, 3, false).c_str(),
                   c_e3(STOPPERS.vec[i][2], 9, 3, false).c_str());
    }
  }
}
