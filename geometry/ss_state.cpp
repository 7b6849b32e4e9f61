#include "geometry/ss_state.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <unordered_set>

#include "blank/elem_state.h"
#include "edit/kernel_messages.h"
#include "edit/local_frames.h"
#include "geometry/matrix4.h"
#include "geometry/part_moves.h"
#include "geometry/lcs_table.h"
#include "model/kernel_utils.h"
#include "model/model_files.h"
#include "model/set_records.h"
#include "model/store.h"

namespace {

constexpr int MSG_UPDATING = 102724;
constexpr int MSG_BAD_BLOCK = 129801;

// The state file opened for update; records counts the whole records in it.
struct SsnFile {
  std::FILE* f = nullptr;
  long long records = 0;

  bool open() {
    char name[1024];
    ssn_file_name(name, sizeof name);
    if (access(name, F_OK) != 0) return false;
    f = std::fopen(name, "r+b");
    if (f == nullptr) return false;
    if (std::fseek(f, 0, SEEK_END) == 0) records = std::ftell(f) / SSN_RECORD_BYTES;
    return true;
  }
  ~SsnFile() {
    if (f != nullptr) std::fclose(f);
  }
  bool read(long long r, void* words) {
    if (r < 1 || r > records) return false;
    return std::fseek(f, (r - 1) * SSN_RECORD_BYTES, SEEK_SET) == 0 &&
           std::fread(words, SSN_RECORD_BYTES, 1, f) == 1;
  }
  bool write(long long r, const void* words) {
    if (r < 1) return false;
    if (std::fseek(f, (r - 1) * SSN_RECORD_BYTES, SEEK_SET) != 0 ||
        std::fwrite(words, SSN_RECORD_BYTES, 1, f) != 1)
      return false;
    records = std::max(records, r);
    return true;
  }
};

// A block header read and checked against the file: false (with a message
// naming the element) when its counts or its extent do not fit the file.
struct Header {
  int words[8];
  int a() const { return words[1]; }
  int b() const { return words[2]; }
  int nhr() const { return words[3] >= 1 ? (words[3] - 1) / 8 + 1 : 0; }
  long long points() const { return static_cast<long long>(words[1]) * words[2]; }
};

bool read_header(SsnFile& file, int e, long long q, Header& h) {
  const bool read = q + 2 <= file.records && file.read(q + 2, h.words);
  const long long size =
      !read || h.a() < 1 || h.b() < 1 || h.points() > 1000000 ? -1 : 3 + h.points() * (1 + h.nhr());
  if (size < 0 || q + size - 1 > file.records) {
    kernel_msg(MSG_BAD_BLOCK, std::to_string(ELEMREC[e][0]).c_str());
    return false;
  }
  return true;
}

// Q = A_to^T A_from as doubles, from the two system matrices.
void copy_rotation(const float* from, const float* to, double* q) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      double s = 0.0;
      for (int k = 0; k < 3; ++k) s += double(to[4 * k + r]) * from[4 * k + c];
      q[3 * r + c] = s;
    }
}

// The in-place transform shared by SSNROTATE and SSNMATXF: each listed
// element's block read, handed to `turn` (node count, node points, strain
// tensors, point count, stress tensors) and written back; a block shared by
// several elements is turned once.
template <typename Turn>
void transform_in_place(const int& n, const int* elems, Turn turn) {
  SsnFile file;
  if (!file.open()) return;
  std::unordered_set<long long> done;
  static float strain[2][6], stress[SSN_MAX_TENSORS][6];
  static float points[SSN_MAX_TENSORS][8];
  for (int i = 0; i < n; ++i) {
    const int e = elems[i];
    if (e < 1 || e > NELEM) continue;
    const int nn = ELNNODE(ELCODE[e]);
    const long long q = ssn_pointer(e);
    float xyz[10][3] = {};
    for (int k = 0; k < std::min(nn, 10); ++k) {
      const int node = ELEMREC[e][2 + k];
      if (node >= 1 && node <= NNODE) std::memcpy(xyz[k], NODXYZ[node], sizeof xyz[k]);
    }
    if (ELEMREC[e][0] < 1 || q < 1 || done.count(q) != 0) continue;
    float rec[8];
    Header h;
    if (!read_header(file, e, q, h)) continue;
    if (!file.read(q, rec)) continue;
    std::memcpy(strain[0], rec, sizeof strain[0]);
    if (!file.read(q + 1, rec)) continue;
    std::memcpy(strain[1], rec, sizeof strain[1]);
    if (h.points() > SSN_MAX_TENSORS) {
      kernel_msg(MSG_BAD_BLOCK, std::to_string(ELEMREC[e][0]).c_str());
      continue;
    }
    const int np = static_cast<int>(h.points());
    bool ok = true;
    for (int p = 0; p < np && ok; ++p) {
      ok = file.read(q + 3 + static_cast<long long>(p) * (1 + h.nhr()), points[p]);
      std::memcpy(stress[p], &points[p][1], sizeof stress[p]);
    }
    if (!ok) continue;
    const int ns = 2;
    turn(nn, &xyz[0][0], ns, &strain[0][0], np, &stress[0][0]);
    done.insert(q);
    for (int k = 0; k < 2 && ok; ++k) {
      std::memcpy(rec, strain[k], sizeof strain[k]);
      rec[6] = rec[7] = 0.0f;
      ok = file.write(q + k, rec);
    }
    for (int p = 0; p < np && ok; ++p) {
      std::memcpy(&points[p][1], stress[p], sizeof stress[p]);
      ok = file.write(q + 3 + static_cast<long long>(p) * (1 + h.nhr()), points[p]);
    }
  }
}

}  // namespace

int ssn_block_size(int a, int b, int nhisv) {
  const int nhr = nhisv >= 1 ? (nhisv - 1) / 8 + 1 : 0;
  return 3 + a * b * (1 + nhr);
}

int& ssn_pointer(int e) {
  const int type = ELTYPE(ELCODE[e]);
  return ELEMREC[e][type == ELT_SOLID || type == ELT_TSHELL ? 1 : 9];
}

void ssn_file_name(char* out, int size) {
  char name[1024];
  kernel_file_name("kestrova.ssn", name);
  std::snprintf(out, static_cast<std::size_t>(size), "%s", name);
}

void rotate_tensor6(const double* q, float* s6) {
  const double s[3][3] = {{s6[0], s6[3], s6[5]}, {s6[3], s6[1], s6[4]}, {s6[5], s6[4], s6[2]}};
  double qs[3][3], r[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      qs[i][j] = 0.0;
      for (int k = 0; k < 3; ++k) qs[i][j] += q[3 * i + k] * s[k][j];
    }
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      r[i][j] = 0.0;
      for (int k = 0; k < 3; ++k) r[i][j] += qs[i][k] * q[3 * j + k];
    }
  s6[0] = float(r[0][0]), s6[1] = float(r[1][1]), s6[2] = float(r[2][2]);
  s6[3] = float(r[0][1]), s6[4] = float(r[1][2]), s6[5] = float(r[0][2]);
}

void ssn_system_matrix(int n, float* m) {
  set_identity_matrix4(m);
  if (n < 1 || n > 500) return;
  float x[3], y[3], z[3];
  for (int c = 0; c < 3; ++c) x[c] = LCSXPT[n][c] - LCSORG[n][c], z[c] = LCSZPT[n][c] - LCSORG[n][c];
  auto unit = [](float* v) {
    const float l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (l > 0.0f)
      for (int c = 0; c < 3; ++c) v[c] /= l;
  };
  unit(x);
  unit(z);
  CROSSPROD(z, x, y);
  const float origin[3] = {0.0f, 0.0f, 0.0f};
  LCSMATRIX(m, x, y, z, origin);
}

bool ssn_same_orientation(const float* a, const float* b) {
  for (int r = 0; r < 3; ++r) {
    const float d = a[4 * r] * b[4 * r] + a[4 * r + 1] * b[4 * r + 1] + a[4 * r + 2] * b[4 * r + 2];
    if (std::fabs(d - 1.0f) >= 0.001f) return false;
  }
  return true;
}

void SSNCOPYXF(const int* oldel, const int& n, const int* newel, const int&, const int& ifrom, const int& ito) {
  MOVEREC[1] = ifrom, MOVEREC[2] = ito;
  if (ifrom < 1 && ito < 1) return;
  float mfrom[16], mto[16];
  ssn_system_matrix(ifrom, mfrom);
  ssn_system_matrix(ito, mto);
  if (ssn_same_orientation(mfrom, mto)) return;
  kernel_msg(MSG_UPDATING);
  double q[9];
  copy_rotation(mfrom, mto, q);
  {
    SsnFile file;
    if (file.open()) {
      long long r = SSNLAST <= 1 ? 0 : SSNLAST;
      for (int i = 0; i < n; ++i) {
        const int e = oldel[i], k = newel[i];
        if (e < 1 || e > NELEM || k < 1 || k > NELEM) continue;
        const long long p = ssn_pointer(e);
        if (ELEMREC[e][0] < 1 || p < 1) continue;
        Header h;
        if (!read_header(file, e, p, h)) continue;
        float rec[8];
        bool ok = true;
        for (int s = 0; s < 2 && ok; ++s) {
          ok = file.read(p + s, rec);
          if (ok) rotate_tensor6(q, rec), ok = file.write(r + 1 + s, rec);
        }
        int head[8] = {k, h.words[1], h.words[2], h.words[3], h.words[4], 0, 0, 0};
        ok = ok && file.write(r + 3, head);
        long long from = p + 3, to = r + 4;
        for (long long pt = 0; pt < h.points() && ok; ++pt) {
          ok = file.read(from++, rec);
          if (ok) rotate_tensor6(q, &rec[1]), ok = file.write(to++, rec);
          for (int hr = 0; hr < h.nhr() && ok; ++hr) ok = file.read(from++, rec) && file.write(to++, rec);
        }
        if (!ok) continue;
        ssn_pointer(k) = static_cast<int>(r + 1);
        r = to - 1;
        SSNLAST = static_cast<int>(r);
      }
    }
  }
  MOVESTATE = 0;
}

void SSNROTATE(const int& n, const int* elems, const float& angle, const float* axpt, const float* axfrm) {
  if (n < 1) return;
  kernel_msg(MSG_UPDATING);
  float axb[3] = {axfrm[6], axfrm[7], axfrm[8]};
  transform_in_place(n, elems, [&](int nn, const float* xyz, int ns, float* strain, int np, float* stress) {
    rotate_elem_state(nn, xyz, axpt, axb, angle, ns, strain, np, stress);
  });
}

void SSNMATXF(const int& n, const int* elems, const float* xmat) {
  kernel_msg(MSG_UPDATING);
  transform_in_place(n, elems, [&](int nn, const float* xyz, int ns, float* strain, int np, float* stress) {
    transform_elem_state(nn, xyz, xmat, ns, strain, np, stress);
  });
}

void SSNPARTXF() {
  if (MOVESTATE != 222) return;
  if (MOVEREC[1] < 1 && MOVEREC[2] < 1) return;
  float mfrom[16], mto[16];
  ssn_system_matrix(MOVEREC[1], mfrom);
  ssn_system_matrix(MOVEREC[2], mto);
  if (ssn_same_orientation(mfrom, mto)) return;
  kernel_msg(MSG_UPDATING);
  // XMAT = M(from) M(to)^-1 for row vectors: as a matrix on column vectors
  // its rotation is A_to^T A_from.
  float tto[16], xmat[16];
  std::memcpy(tto, mto, sizeof tto);
  transpose_matrix4(tto);
  mult_matrix4(tto, mfrom, xmat);
  int count = 0;
  for (int e = 1; e <= NELEM && count < IWORK_SLOTS; ++e)
    if (ELPART(ELCODE[e]) == MOVEREC[0] && ELEMREC[e][0] >= 1 && ssn_pointer(e) >= 1) IWORK[++count] = e;
  if (count > 0) SSNMATXF(count, &IWORK[1], xmat);
}
