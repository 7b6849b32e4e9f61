// The first stage of the IGES export: the questions, unique part names and
// the geometry extract.
#include <cstring>
#include <sys/stat.h>

#include "base/menus.h"
#include "base/messages.h"
#include "base/questions.h"
#include "edit/kernel_neighbours.h"
#include "model/dbfile.h"
#include "model/scratch_files.h"
#include "model/store.h"
#include "translate/iges_export.h"

namespace {

constexpr int kCurveMenu = 1100007;

void put_vals(std::FILE* f, const double* v, int n) {
  for (int k = 0; k < n; ++k) std::fprintf(f, "    %16.9f", v[k]);
  std::fputc('\n', f);
}

// Values of a vector, three to a line, starting on a new line.
void put_vector(std::FILE* f, const float* v, int n, double scale = 1) {
  for (int k = 0; k < n; k += 3) {
    double row[3];
    const int m = std::min(3, n - k);
    for (int j = 0; j < m; ++j) row[j] = double(v[k + j]) * scale;
    put_vals(f, row, m);
  }
}

// The 8-character names the exported parts carry in the extract: a name
// that another part also bears becomes PRT00001, PRT00002, ... (numbers
// that a part already carries are passed over). The model keeps its names.
std::vector<std::string> unique_part_names() {
  std::vector<std::string> names(std::size_t(NPART) + 1);
  for (int i = 1; i <= NPART; ++i) {
    std::string s(PARTNAME[i], 8);
    for (char& c : s)
      if (c == '\0') c = ' ';
    names[std::size_t(i)] = s;
  }
  int counter = 0;
  auto taken_by_other = [&](int i) {
    for (int j = 1; j <= NPART; ++j)
      if (j != i && names[std::size_t(j)] == names[std::size_t(i)]) return true;
    return false;
  };
  for (int i = 1; i <= NPART; ++i) {
    while (taken_by_other(i)) {
      char buf[16];
      std::snprintf(buf, sizeof buf, "PRT%05d", ++counter % 100000);
      names[std::size_t(i)] = buf;
    }
  }
  return names;
}

// Loop entry e: its first and last point in SLPXYZ.
void loop_range(int e, int& first, int& last) {
  first = e > 1 ? SLOOP.v[e - 1] + 1 : 1;
  last = SLOOP.v[e];
}

void write_surface(std::FILE* f, int s, int& line_no) {
  const int* w = SURFREC[s];
  const int kind = w[2], nloops = w[6], first_loop = w[7];
  std::fprintf(f, "%5d%5d%5d%6d\n", kind, w[9] > 0 ? 1 : 0, nloops, w[8]);
  double scale = 1;
  if (kind == 1) {
    const int* h = &SIPOOL.v[w[3]];
    const int nu = h[0] + 1, nv = h[1] + 1, du = h[2], dv = h[3], form = h[4];
    // Parameter loops within 0.05 x 0.05 lose their shape to the four
    // decimals of the file: the extract carries the domain times 1000 (the
    // model stays as it is).
    const int m = nloops;
    if (m > 1) {
      float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
      bool any = false;
      for (int e = first_loop + (m + 1) / 2; e < first_loop + m; ++e) {
        int a, b;
        loop_range(e, a, b);
        for (int i = a; i <= b; ++i)
          for (int k = 0; k < 2; ++k) {
            lo[k] = std::min(lo[k], SLPXYZ.v[i][k]);
            hi[k] = std::max(hi[k], SLPXYZ.v[i][k]);
            any = true;
          }
      }
      if (any && hi[0] - lo[0] <= 0.05f && hi[1] - lo[1] <= 0.05f && nu - du < 999 && nv - dv < 999)
        scale = 1000;
    }
    std::fprintf(f, "%5d%5d%5d%5d%5d\n", h[0], h[1], du, dv, form);
    const float* r = &SRPOOL.v[w[4]];
    const int nku = nu + du + 1, nkv = nv + dv + 1;
    put_vector(f, r, nku, scale);
    put_vector(f, r + nku, nkv, scale);
    const float* range = r + nku + nkv;
    if (form > 10) {
      put_vector(f, range, nu * nv);
      range += nu * nv;
    }
    for (int i = 0; i < nu * nv; ++i) {
      const float* p = SCPXYZ.v[w[5] + i];
      const double v[3] = {p[0], p[1], p[2]};
      put_vals(f, v, 3);
    }
    const double ru[2] = {range[0] * scale, range[1] * scale};
    const double rv[2] = {range[2] * scale, range[3] * scale};
    put_vals(f, ru, 2);
    put_vals(f, rv, 2);
  }
  for (int k = 0; k < nloops; ++k) {
    const int e = first_loop + k;
    const bool param = k >= (nloops + 1) / 2;
    std::fprintf(f, "LINE%8d\n", ++line_no);
    int a, b;
    loop_range(e, a, b);
    for (int i = a; i <= b; ++i) {
      const float* p = SLPXYZ.v[i];
      const double v[3] = {param ? p[0] * scale : p[0], param ? p[1] * scale : p[1],
                           param ? 0.0 : p[2]};
      put_vals(f, v, 3);
    }
  }
}

}  // namespace

std::string iges_extract_path() {
  if (!temp_run_folder()[0]) init_temp_files();
  return std::string(temp_run_folder()) + "iges.sc1";
}

bool write_iges_extract(const char* extract, int active_only) {
  std::FILE* f = std::fopen(extract, "w");
  if (!f) return false;
  const std::vector<std::string> names = unique_part_names();
  std::fputs("KRYD DATA\n", f);
  int line_no = 0, surf_no = 0;
  for (int part = 1; part <= NPART; ++part) {
    if (active_only && PARTON[part] <= 0) continue;
    std::fprintf(f, "PART %s\n", names[std::size_t(part)].c_str());
    for (int l = 1; l <= NLINE; ++l) {
      if (IMOD1000(LINEPK[l]) != part) continue;
      const int first = l > 1 ? IDIV1000(LINEPK[l - 1]) + 1 : 1, last = IDIV1000(LINEPK[l]);
      if (last < first) continue;
      std::fprintf(f, "LINE%8d\n", ++line_no);
      for (int i = first; i <= last; ++i) {
        const double v[3] = {LINEXYZ[i][0], LINEXYZ[i][1], LINEXYZ[i][2]};
        put_vals(f, v, 3);
      }
    }
    for (int s = 1; s <= NSURF; ++s) {
      if (SURFREC[s][1] != part || SURFREC[s][6] < 1) continue;
      std::fprintf(f, "SURF%8d\n", ++surf_no);
      write_surface(f, s, line_no);
    }
  }
  const bool ok = !std::ferror(f);
  return std::fclose(f) == 0 && ok;
}

int IGESOUT(int*, float (*)[3]) {
  if (NLINE <= 0 && NSURF <= 0) {
    ring_bell();
    print_msg(103199, "");
    return -1;
  }
  int answer = 0;
  IPICKST[0] = IPICKST[1] = 0;
  draw_menu_f(kCurveMenu, answer);
  IPICKST[0] = IPICKST[1] = 1;
  if (answer < 0) return -1;
  const int choice = answer == 2 ? IGES_SPLINE : IGES_COPIOUS;
  const std::string output = FILEPATH;
  if (output.empty()) return -1;
  struct stat st;
  if (stat(output.c_str(), &st) == 0) {
    int yes = 2;
    const char* q = "File already exists, overwrite it ?";
    ask_yes_no_always(yes, q, int(std::strlen(q)));
    if (yes != 1) return -1;
  }
  const std::string extract = iges_extract_path();
  int active = 2;
  const char* q = "Write lines/surfaces only in active parts?";
  ask_yes_no_always(active, q, int(std::strlen(q)));
  print_msg(102145, "");
  if (!write_iges_extract(extract.c_str(), active == 1)) {
    std::remove(extract.c_str());
    print_msg(103206, "");
    return -1;
  }
  return WRIGES(output.c_str(), choice, extract.c_str()) == 1 ? 0 : -1;
}

void IGESWRITE(int* linepk, float (*linexyz)[3]) { IGESOUT(linepk, linexyz); }
