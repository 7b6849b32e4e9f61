#include "mesh/surf_mesh_file.h"

#include <cstdint>

#include "edit/mesh_one_surf.h"
#include "model/store.h"

namespace {

struct Writer {
  std::FILE* f;
  bool ok = true;
  void put(const void* p, std::size_t n) {
    if (ok && std::fwrite(p, 1, n, f) != n) ok = false;
  }
  void i32(int v) {
    const std::int32_t x = v;
    put(&x, 4);
  }
};

}  // namespace

int write_surf_mesh_file(std::FILE* f) {
  const int nnode = NNODE, maxnid = MAXNID, nelem = NELEM, maxeid = MAXEID;
  Writer w{f};
  if (!f || std::fseek(f, 0, SEEK_SET) != 0) w.ok = false;
  const int nsurf = NSURF;
  w.i32(nsurf);
  for (int i = 1; w.ok && i <= nsurf; ++i) {
    const int part = SURFREC[i][1];
    w.i32(part >= 1 && part <= PART_SLOTS ? PARTID[part] : 0);
    const int n0 = NNODE, e0 = NELEM;
    MESHSURFTRI(i);
    const int k = NNODE > n0 ? NNODE - n0 : 0;
    w.i32(k);
    for (int a = n0 + 1; a <= n0 + k; ++a) w.put(NODXYZ[a], 3 * sizeof(float));
    int m = 0;
    for (int e = e0 + 1; e <= NELEM; ++e)
      if (ELEMREC[e][0] >= 1) ++m;
    w.i32(m);
    for (int e = e0 + 1; e <= NELEM; ++e) {
      if (ELEMREC[e][0] < 1) continue;
      int n = ELNNODE(ELCODE[e]);
      if (n > ELEMREC_WORDS - 2) n = ELEMREC_WORDS - 2;
      if (n < 0) n = 0;
      w.i32(ELEMREC[e][0]);
      w.i32(n);
      w.i32(n);
      for (int j = 0; j < n; ++j) w.i32(ELEMREC[e][2 + j] - 1);
    }
  }
  if (w.ok && std::fflush(f) != 0) w.ok = false;
  NNODE = nnode, MAXNID = maxnid, NELEM = nelem, MAXEID = maxeid;
  if (!w.ok) {
    std::printf("write_surf_mesh_file: cannot write the scratch file\n");
    return 0;
  }
  return 1;
}
