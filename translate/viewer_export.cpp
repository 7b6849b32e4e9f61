// The 3-D viewer export of the hardcopy command.
#include "translate/viewer_export.h"

#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "edit/display_switches.h"
#include "geometry/surf_draw_lines.h"
#include "graphics/hardcopy/hardcopy.h"
#include "graphics/primitives.h"
#include "graphics/view_state.h"
#include "mesh/surf_mesh_file.h"
#include "model/db_format.h"
#include "model/kernel_utils.h"
#include "model/scratch_files.h"
#include "model/store.h"
#include "translate/export.h"

namespace {

// Bytes written with a running offset; a short write marks the writer bad.
struct Sink {
  std::FILE* f;
  long offset = 0;
  bool ok = true;
  void bytes(const void* p, std::size_t n) {
    if (n == 0) return;
    if (std::fwrite(p, 1, n, f) != n) ok = false;
    offset += static_cast<long>(n);
  }
  void i32(int v) { bytes(&v, 4); }
  void f32(float v) { bytes(&v, 4); }
  void zeros(std::size_t n) {
    static const unsigned char z[512] = {};
    while (n > 0) {
      const std::size_t k = n < sizeof z ? n : sizeof z;
      bytes(z, k);
      n -= k;
    }
  }
  void text(const char* s, std::size_t field) {
    const std::size_t n = std::min(std::strlen(s), field);
    bytes(s, n);
    zeros(field - n);
  }
};

void header(Sink& s) {
  s.text("QVX/Q3D", 16);
  const unsigned char b[8] = {0, 11, static_cast<unsigned char>(host_is_big_endian() ? 0 : 1), 1, 4, 4, 4, 8};
  s.bytes(b, 8);
  s.zeros(40);
}

void picture(Sink& s, const std::vector<unsigned char>& jpeg, int w, int h) {
  s.i32(w);
  s.i32(h);
  s.bytes("PICJPEG\0        ", 16);
  s.i32(static_cast<int>(jpeg.size()));
  s.bytes(jpeg.data(), jpeg.size());
}

// The model points under the view's lower-left and upper-right corners.
void view_corners(float* lo, float* hi) {
  double mv[16], proj[16];
  for (int i = 0; i < 16; ++i) mv[i] = VIEWMAT[i];
  const double l = VIEWWIN[0], r = VIEWWIN[1], b = VIEWWIN[2], t = VIEWWIN[3];
  const double n = VIEWZNF[0], fa = VIEWZNF[1];
  std::memset(proj, 0, sizeof proj);
  if (r != l && t != b && fa != n) {
    proj[0] = 2.0 / (r - l);
    proj[5] = 2.0 / (t - b);
    proj[10] = -2.0 / (fa - n);
    proj[12] = -(r + l) / (r - l);
    proj[13] = -(t + b) / (t - b);
    proj[14] = -(fa + n) / (fa - n);
    proj[15] = 1.0;
  }
  const GLint vp[4] = {0, 0, VIEWPIX[0], VIEWPIX[1]};
  double x, y, z;
  lo[0] = lo[1] = lo[2] = hi[0] = hi[1] = hi[2] = 0;
  if (gluUnProject(0, 0, 0, mv, proj, vp, &x, &y, &z) == GL_TRUE) lo[0] = float(x), lo[1] = float(y), lo[2] = float(z);
  if (gluUnProject(VIEWPIX[0], VIEWPIX[1], 0, mv, proj, vp, &x, &y, &z) == GL_TRUE)
    hi[0] = float(x), hi[1] = float(y), hi[2] = float(z);
}

void display_block(Sink& s) {
  s.i32(512);
  s.text("qvx/KESTROVA 5.6", 64);
  s.zeros(16);
  s.i32(NPART);
  s.i32(1);
  s.zeros(8);
  s.i32(2);
  s.i32(18);
  s.i32(38);
  const int shaded = ISHADE[0] == 1 ? 1 : 0;
  s.i32(shaded);
  s.i32(ISHADE[1]);
  s.i32(shaded);
  s.zeros(8);
  for (int i = 0; i < 3; ++i) s.i32(1);
  s.i32(GATTR[1526]);
  s.zeros(12);
  for (int i = 0; i < 3; ++i) s.i32(255);
  s.i32(static_cast<int>(SHRINK));
  s.zeros(8);
  for (int k = 0; k < 2; ++k)
    for (float v : VIEWMAT) s.f32(v);
  float lo[3], hi[3];
  view_corners(lo, hi);
  for (float v : lo) s.f32(v);
  for (float v : hi) s.f32(v);
  s.zeros(176);
}

void plot_block(Sink& s) {
  s.i32(512);
  s.text("MODELDISPLAY PLOT", 64);
  s.i32(0);
  s.zeros(440);
}

void part_records(Sink& s) {
  for (int p = 1; p <= NPART; ++p) PARTTRANSP[p] = PARTTRANSP[p] < 0.001f ? 0.0f : DEFTRANSP;
  for (int p = 1; p <= NPART; ++p) {
    char name[9] = {};
    std::memcpy(name, PARTNAME[p], 8);
    s.text(name, 64);
    s.i32(PARTID[p]);
    s.i32(PARTON[p]);
    const int c = GATTR[p];
    unsigned char rgb[3] = {0, 0, 0};
    if (c >= 1 && c <= 256)
      for (int k = 0; k < 3; ++k) rgb[k] = static_cast<unsigned char>(std::lround(PALRGB[c][k] * 255.0f));
    s.bytes(rgb, 3);
    s.i32(1);
    s.i32(5);
    s.f32(0.0f);
    s.f32(PARTTRANSP[p]);
    s.i32(0);
    s.i32(1);
    s.i32(PARTMAT[p]);
  }
}

int part_id_of(int p) { return p >= 1 && p <= NPART ? PARTID[p] : 0; }

// The tessellation of the scratch file: facets (nn, indices from 0 over all
// facet points) and the facet points; per surface the number of facets.
struct Facets {
  std::vector<int> facets;
  std::vector<float> points;
  std::vector<int> per_surface;
};

Facets read_facets(std::FILE* t) {
  Facets out;
  std::rewind(t);
  auto rd = [&](void* p, std::size_t n) { return std::fread(p, 1, n, t) == n; };
  int nsurf = 0;
  if (!rd(&nsurf, 4)) return out;
  int base = 0;  // facet points of the earlier surfaces
  for (int s = 0; s < nsurf; ++s) {
    int pid = 0, k = 0, m = 0;
    if (!rd(&pid, 4) || !rd(&k, 4) || k < 0) break;
    const std::size_t at = out.points.size();
    out.points.resize(at + 3 * static_cast<std::size_t>(k));
    if (!rd(out.points.data() + at, 12 * static_cast<std::size_t>(k)) || !rd(&m, 4) || m < 0) break;
    int count = 0;
    for (int e = 0; e < m; ++e) {
      int id = 0, nn = 0, nn2 = 0;
      if (!rd(&id, 4) || !rd(&nn, 4) || !rd(&nn2, 4) || nn < 0 || nn > 64) return out;
      out.facets.push_back(nn);
      for (int i = 0; i < nn; ++i) {
        int v = 0;
        if (!rd(&v, 4)) return out;
        out.facets.push_back(base + v);
      }
      ++count;
    }
    out.per_surface.push_back(count);
    base += k;
  }
  return out;
}

void model_section(Sink& s) {
  std::FILE* t = open_temp_file();
  if (!t) return;
  write_surf_mesh_file(t);
  const Facets fac = read_facets(t);
  close_temp_file(t);

  int dir[50] = {};
  dir[1] = 1;
  dir[2] = NNODE;
  dir[3] = NELEM;
  dir[5] = NLINE;
  dir[6] = NLPT;
  dir[7] = NSURF;
  dir[8] = dir[9] = 1;
  dir[11] = 38;
  const long dir_at = s.offset;
  s.zeros(200);
  auto array = [&](int word, const auto& fill) {
    const long start = s.offset;
    const bool before = s.ok;
    s.ok = true;
    const int count = fill();
    dir[word] = static_cast<int>(start);
    dir[word + 1] = s.ok ? count : -1;
    s.ok = s.ok && before;
  };
  array(14, [&] {
    for (int k = 1; k <= NNODE; ++k) s.bytes(NODXYZ[k], 12);
    return 3 * NNODE;
  });
  array(18, [&] {
    int n = 0;
    for (int e = 1; e <= NELEM; ++e) {
      const int type = ELTYPE(ELCODE[e]), nn = ELNNODE(ELCODE[e]);
      int shape = 0;
      if (type == 4) shape = nn == 3 ? 5 : nn == 4 ? 6 : 7;
      else if (type == 5) shape = nn == 4 ? 9 : nn == 6 ? 11 : nn == 8 ? 10 : 0;
      else if (type == 1) shape = nn == 2 ? 3 : nn < 2 ? 0 : 4;
      s.i32(nn * 100 + shape);
      for (int i = 0; i < nn; ++i) s.i32(ELEMREC[e][2 + i] - 1);
      n += 1 + nn;
    }
    return n;
  });
  array(20, [&] {
    for (int e = 1; e <= NELEM; ++e) s.i32(ELEMREC[e][0]);
    return NELEM;
  });
  array(22, [&] {
    for (int e = 1; e <= NELEM; ++e) s.i32(part_id_of(ELPART(ELCODE[e])));
    return NELEM;
  });
  array(32, [&] {
    int prev = 0;
    for (int l = 1; l <= NLINE; ++l) {
      const int last = IDIV1000(LINEPK[l]);
      s.i32((last - prev) * 100);
      prev = last;
    }
    return NLINE;
  });
  array(34, [&] {
    for (int l = 1; l <= NLINE; ++l) s.i32(part_id_of(IMOD1000(LINEPK[l])));
    return NLINE;
  });
  array(36, [&] {
    for (int i = 1; i <= NLPT; ++i) s.bytes(LINEXYZ[i], 12);
    return 3 * NLPT;
  });
  // Curves of each surface: its 3-D trimming loops (the first half, rounded
  // up, of its loop entries), then its display polylines.
  struct Curve {
    int code;
    std::vector<float> pts;
  };
  std::vector<std::vector<Curve>> curves(static_cast<std::size_t>(NSURF) + 1);
  for (int sf = 1; sf <= NSURF; ++sf) {
    const int* w = SURFREC[sf];
    const int nloops = (w[6] + 1) / 2;
    for (int k = 0; k < nloops; ++k) {
      const int entry = w[7] + k;
      if (entry < 1 || entry > SLOOP.n) break;
      const int from = entry > 1 ? SLOOP.v[entry - 1] + 1 : 1, to = SLOOP.v[entry];
      Curve c;
      for (int p = from; p <= to && p <= SLPXYZ.n; ++p) c.pts.insert(c.pts.end(), SLPXYZ.v[p], SLPXYZ.v[p] + 3);
      c.code = static_cast<int>(c.pts.size() / 3) * 100;
      curves[static_cast<std::size_t>(sf)].push_back(std::move(c));
    }
    const int n = get_surf_draw_lines(sf, 3);
    int start = 0;
    for (int i = 0; i < n && i < static_cast<int>(SURFDRAWBUF.ends.size()); ++i) {
      const int end = SURFDRAWBUF.ends[static_cast<std::size_t>(i)];
      Curve c;
      c.pts.assign(SURFDRAWBUF.points.begin() + 3 * start, SURFDRAWBUF.points.begin() + 3 * end);
      c.code = (end - start) * 100 + 1;
      curves[static_cast<std::size_t>(sf)].push_back(std::move(c));
      start = end;
    }
  }
  array(38, [&] {
    int last_curve = -1, last_facet = -1;
    for (int sf = 1; sf <= NSURF; ++sf) {
      last_curve += static_cast<int>(curves[static_cast<std::size_t>(sf)].size());
      if (static_cast<std::size_t>(sf - 1) < fac.per_surface.size())
        last_facet += fac.per_surface[static_cast<std::size_t>(sf - 1)];
      s.i32(last_curve);
      s.i32(last_facet);
    }
    return 2 * NSURF;
  });
  array(40, [&] {
    for (int sf = 1; sf <= NSURF; ++sf) s.i32(part_id_of(SURFREC[sf][1]));
    return NSURF;
  });
  array(42, [&] {
    int n = 0;
    for (int sf = 1; sf <= NSURF; ++sf)
      for (const Curve& c : curves[static_cast<std::size_t>(sf)]) s.i32(c.code), ++n;
    return n;
  });
  array(44, [&] {
    int n = 0;
    for (int sf = 1; sf <= NSURF; ++sf)
      for (const Curve& c : curves[static_cast<std::size_t>(sf)]) {
        s.bytes(c.pts.data(), 4 * c.pts.size());
        n += static_cast<int>(c.pts.size());
      }
    return n;
  });
  array(46, [&] {
    s.bytes(fac.facets.data(), 4 * fac.facets.size());
    return static_cast<int>(fac.facets.size());
  });
  array(48, [&] {
    s.bytes(fac.points.data(), 4 * fac.points.size());
    return static_cast<int>(fac.points.size());
  });
  const long end = s.offset;
  if (std::fseek(s.f, dir_at, SEEK_SET) == 0) {
    std::fwrite(dir, 4, 50, s.f);
    std::fseek(s.f, end, SEEK_SET);
  }
}

// The JPEG of the view (quality 100) and its size; empty when none could
// be made.
std::vector<unsigned char> view_jpeg(int& w, int& h) {
  std::vector<unsigned char> out;
  w = VIEWPIX[0];
  h = VIEWPIX[1];
  if (!HCSET || !grab_view_pixels()) return out;
  if (prepare_view_image(3)) {
    capture_rgb();
    crop_to_region(3);
    std::FILE* t = open_temp_file();
    if (t) {
      if (write_jpeg_rgb(t, 100) && std::fflush(t) == 0) {
        const long n = std::ftell(t);
        if (n > 0) {
          out.resize(static_cast<std::size_t>(n));
          std::rewind(t);
          if (std::fread(out.data(), 1, out.size(), t) != out.size()) out.clear();
        }
      }
      close_temp_file(t);
    }
    w = HCSET->ImageWidth;
    h = HCSET->ImageHeight;
    free_image_buffers();
  }
  release_view_pixels();
  return out;
}

}  // namespace

int write_viewer_file(std::FILE* f, const std::vector<unsigned char>& jpeg, int width, int height) {
  Sink s{f};
  header(s);
  if (!s.ok) return -1;
  if (jpeg.empty()) return 1;
  picture(s, jpeg, width, height);
  display_block(s);
  plot_block(s);
  part_records(s);
  s.ok = true;
  model_section(s);
  return s.ok ? 1 : -1;
}

int export_viewer_file(const char* path) {
  std::FILE* f = std::fopen(path, "wb");
  if (!f) return -1;
  int w = 0, h = 0;
  const std::vector<unsigned char> jpeg = view_jpeg(w, h);
  write_viewer_file(f, jpeg, w, h);
  std::fclose(f);
  return 1;
}

void export_q3d_file(const char* path) { export_viewer_file(path); }
