// GIF and JPEG pictures of the view: the reduction of a 24-bit picture to
// at most 256 colours (exact or median cut), written by giflib as GIF87a,
// and the JPEG written by libjpeg.
#include <cstdio>

#include <gif_lib.h>
#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/messages.h"
#include "graphics/hardcopy/hardcopy.h"

namespace {

std::string base_name(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash ? slash + 1 : path;
}

// Distinct colours sorted by R * 65536 + G * 256 + B; 0 when more than 256.
int quick_check(const unsigned char* pic, int w, int h, unsigned char* pic8, unsigned char* r,
                unsigned char* g, unsigned char* b) {
  std::vector<unsigned> colours;
  const size_t n = size_t(w) * h;
  for (size_t i = 0; i < n; ++i) {
    const unsigned v = pic[3 * i] * 65536u + pic[3 * i + 1] * 256u + pic[3 * i + 2];
    auto at = std::lower_bound(colours.begin(), colours.end(), v);
    if (at != colours.end() && *at == v) continue;
    if (colours.size() == 256) return 0;
    colours.insert(at, v);
  }
  for (size_t i = 0; i < n; ++i) {
    const unsigned v = pic[3 * i] * 65536u + pic[3 * i + 1] * 256u + pic[3 * i + 2];
    pic8[i] = static_cast<unsigned char>(std::lower_bound(colours.begin(), colours.end(), v) - colours.begin());
  }
  for (size_t k = 0; k < colours.size(); ++k) {
    r[k] = static_cast<unsigned char>(colours[k] >> 16);
    g[k] = static_cast<unsigned char>((colours[k] >> 8) & 255);
    b[k] = static_cast<unsigned char>(colours[k] & 255);
  }
  return int(colours.size());
}

struct HistEntry {
  int c[3];
  long count;
};
struct Box {
  int first, colours;
  long sum;
};

// Median cut over the histogram: `wanted` boxes at most; the map in 0..m.
int mediancut(std::vector<HistEntry>& hist, long pixels, int m, int wanted, int (*map)[3]) {
  std::vector<Box> boxes;
  boxes.push_back({0, int(hist.size()), pixels});
  auto by_sum = [](const Box& a, const Box& b) { return a.sum > b.sum; };
  while (int(boxes.size()) < wanted) {
    int bi = -1;
    for (int k = 0; k < int(boxes.size()); ++k)
      if (boxes[k].colours >= 2) {
        bi = k;
        break;
      }
    if (bi < 0) break;
    Box& box = boxes[bi];
    int lo[3] = {m, m, m}, hi[3] = {0, 0, 0};
    for (int i = box.first; i < box.first + box.colours; ++i)
      for (int c = 0; c < 3; ++c) {
        lo[c] = std::min(lo[c], hist[i].c[c]);
        hi[c] = std::max(hi[c], hist[i].c[c]);
      }
    const long wr = 77L * (hi[0] - lo[0]), wg = 150L * (hi[1] - lo[1]), wb = 29L * (hi[2] - lo[2]);
    const int ch = (wr >= wg && wr >= wb) ? 0 : (wb > wg ? 2 : 1);
    std::sort(hist.begin() + box.first, hist.begin() + box.first + box.colours,
              [ch](const HistEntry& a, const HistEntry& b) { return a.c[ch] < b.c[ch]; });
    long sum = hist[box.first].count;
    int i = 1;
    for (; i < box.colours - 1 && sum < box.sum / 2; ++i) sum += hist[box.first + i].count;
    Box rest{box.first + i, box.colours - i, box.sum - sum};
    box.colours = i;
    box.sum = sum;
    boxes.push_back(rest);
    std::stable_sort(boxes.begin(), boxes.end(), by_sum);
  }
  for (int k = 0; k < 256; ++k) map[k][0] = map[k][1] = map[k][2] = 0;
  for (int k = 0; k < int(boxes.size()); ++k) {
    long s[3] = {0, 0, 0}, n = 0;
    for (int i = boxes[k].first; i < boxes[k].first + boxes[k].colours; ++i) {
      for (int c = 0; c < 3; ++c) s[c] += long(hist[i].c[c]) * hist[i].count;
      n += hist[i].count;
    }
    for (int c = 0; c < 3; ++c) map[k][c] = n > 0 ? int(std::min<long>(s[c] / n, m)) : 0;
  }
  return int(boxes.size());
}

bool ppmquant(const unsigned char* pic, int w, int h, unsigned char* pic8, unsigned char* r,
              unsigned char* g, unsigned char* b) {
  const size_t n = size_t(w) * h;
  std::vector<unsigned char> px(pic, pic + 3 * n);
  int m = 255;
  std::unordered_map<unsigned, long> counts;
  for (;;) {
    counts.clear();
    bool over = false;
    for (size_t i = 0; i < n && !over; ++i) {
      ++counts[px[3 * i] * 65536u + px[3 * i + 1] * 256u + px[3 * i + 2]];
      over = counts.size() > 32767;
    }
    if (!over) break;
    const int m2 = m / 2;
    for (auto& v : px) v = static_cast<unsigned char>(v * m2 / m);
    m = m2;
  }
  std::vector<HistEntry> hist;
  hist.reserve(counts.size());
  for (const auto& [v, c] : counts)
    hist.push_back({{int(v >> 16), int((v >> 8) & 255), int(v & 255)}, c});
  // A fixed order of the histogram keeps the result the same on every run.
  std::sort(hist.begin(), hist.end(), [](const HistEntry& a, const HistEntry& b) {
    return std::lexicographical_compare(a.c, a.c + 3, b.c, b.c + 3);
  });
  int map[256][3];
  const int boxes = mediancut(hist, long(n), m, 256, map);
  std::unordered_map<unsigned, int> found;
  for (size_t i = 0; i < n; ++i) {
    const unsigned v = px[3 * i] * 65536u + px[3 * i + 1] * 256u + px[3 * i + 2];
    auto it = found.find(v);
    if (it == found.end()) {
      int best = 0;
      long bestd = -1;
      for (int k = 0; k < boxes; ++k) {
        long d = 0;
        for (int c = 0; c < 3; ++c) {
          const long e = long(px[3 * i + c]) - map[k][c];
          d += e * e;
        }
        if (bestd < 0 || d < bestd) {
          bestd = d;
          best = k;
        }
      }
      it = found.emplace(v, best).first;
    }
    pic8[i] = static_cast<unsigned char>(it->second);
  }
  for (int k = 0; k < 256; ++k) {
    r[k] = static_cast<unsigned char>(m > 0 ? map[k][0] * 255 / m : 0);
    g[k] = static_cast<unsigned char>(m > 0 ? map[k][1] * 255 / m : 0);
    b[k] = static_cast<unsigned char>(m > 0 ? map[k][2] * 255 / m : 0);
  }
  return true;
}

// GIF87a through giflib; 0 written, -1 after a write error.
int write_gif(const char* path, const unsigned char* pic8, int w, int h, const unsigned char* r,
              const unsigned char* g, const unsigned char* b, int colours) {
  // Equal map entries merged.
  int remap[256];
  GifColorType merged[256];
  int count = 0;
  for (int k = 0; k < colours; ++k) {
    int j = 0;
    while (j < count && !(merged[j].Red == r[k] && merged[j].Green == g[k] && merged[j].Blue == b[k])) ++j;
    if (j == count) merged[count++] = {r[k], g[k], b[k]};
    remap[k] = j;
  }
  int bits = 1;
  while ((1 << bits) < count) ++bits;
  ColorMapObject* map = GifMakeMapObject(1 << bits, nullptr);
  if (!map) return -1;
  for (int k = 0; k < (1 << bits); ++k) map->Colors[k] = k < count ? merged[k] : GifColorType{0, 0, 0};
  int err = 0;
  GifFileType* gif = EGifOpenFileName(path, false, &err);
  if (!gif) {
    GifFreeMapObject(map);
    return -1;
  }
  EGifSetGifVersion(gif, false);
  bool ok = EGifPutScreenDesc(gif, w, h, 8, 0, map) == GIF_OK &&
            EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) == GIF_OK;
  std::vector<GifPixelType> row(static_cast<size_t>(w), 0);
  for (int y = 0; ok && y < h; ++y) {
    for (int x = 0; x < w; ++x) row[size_t(x)] = static_cast<GifPixelType>(remap[pic8[size_t(y) * w + x]]);
    ok = EGifPutLine(gif, row.data(), w) == GIF_OK;
  }
  if (EGifCloseFile(gif, &err) != GIF_OK) ok = false;
  GifFreeMapObject(map);
  return ok ? 0 : -1;
}

struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

void jpeg_fail(j_common_ptr info) {
  auto* e = reinterpret_cast<JpegError*>(info->err);
  char text[JMSG_LENGTH_MAX];
  (*info->err->format_message)(info, text);
  report_snapshot_error(text);
  std::longjmp(e->jump, 1);
}

}  // namespace

unsigned char* Conv24to8(const unsigned char* pic, int w, int h, unsigned char* r, unsigned char* g,
                         unsigned char* b, int& colours) {
  auto* pic8 = static_cast<unsigned char*>(std::malloc(size_t(w) * h > 0 ? size_t(w) * h : 1));
  if (!pic8) {
    std::fprintf(stderr, "KESTROVA: Conv24to8 failed to allocate 'pic8'\n");
    return nullptr;
  }
  colours = quick_check(pic, w, h, pic8, r, g, b);
  if (colours == 0) {
    colours = 256;
    ppmquant(pic, w, h, pic8, r, g, b);
  }
  return pic8;
}

int write_gif_file(const char* path, const unsigned char* pic, int type, int w, int h, unsigned char* r,
                   unsigned char* g, unsigned char* b, int colours) {
  std::FILE* probe = std::fopen(path, "wb");
  if (!probe) {
    std::printf("\nCannot Open File %s", path);
    return 0;
  }
  std::fclose(probe);
  const unsigned char* pic8 = pic;
  unsigned char* converted = nullptr;
  if (type == 12 || type == 15 || type == 24) {
    converted = Conv24to8(pic, w, h, r, g, b, colours);
    if (!converted) {
      std::printf("\n%s", "Unable to malloc in WriteGIF()");
      return 0;
    }
    pic8 = converted;
  }
  const int result = write_gif(path, pic8, w, h, r, g, b, colours);
  std::free(converted);
  return result == 0 ? 1 : 0;
}

int write_view_gif(int) {
  if (!HCSET || !prepare_view_image(3)) return 0;
  capture_rgb();
  crop_to_region(3);
  unsigned char r[256] = {}, g[256] = {}, b[256] = {};
  const int ok = write_gif_file(HCSET->FileName, IMAGEBUF, 24, HCSET->ImageWidth, HCSET->ImageHeight, r, g,
                                b, 256);
  free_image_buffers();
  if (!ok) {
    // The file could not be written: said, not shown as written.
    report_snapshot_error("FILE WRITTEN ERROR, PLEASE CHECKING ACCESS PERMISSION");
    return 0;
  }
  print_msg(100060, base_name(HCSET->FileName).c_str());
  return 1;
}

int write_jpeg_rgb(std::FILE* file, int quality) {
  jpeg_compress_struct info;
  JpegError err;
  info.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = jpeg_fail;
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&info);
    return 0;
  }
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, file);
  info.image_width = JDIMENSION(HCSET->ImageWidth);
  info.image_height = JDIMENSION(HCSET->ImageHeight);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, FALSE);
  // Full colour resolution: the view's thin coloured lines and sharp part
  // edges would bleed with the halved chroma of the defaults.
  for (int c = 0; c < info.num_components; ++c)
    info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
  jpeg_start_compress(&info, TRUE);
  const size_t stride = size_t(HCSET->ImageWidth) * 3;
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = IMAGEBUF + size_t(info.next_scanline) * stride;
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return 1;
}

int write_view_jpeg(int) {
  // The image takes the size of the captured pixels (get_view_attributes).
  if (!HCSET || !prepare_view_image(3)) return 0;
  capture_rgb();
  crop_to_region(3);
  std::FILE* f = std::fopen(HCSET->FileName, "wb");
  if (!f) {
    report_snapshot_error("FILE WRITTEN ERROR, PLEASE CHECKING ACCESS PERMISSION");
    free_image_buffers();
    return 0;
  }
  int ok = write_jpeg_rgb(f, 100);
  if (std::ferror(f)) ok = 0;
  if (std::fclose(f) != 0) ok = 0;
  free_image_buffers();
  if (!ok) {
    report_snapshot_error("FILE WRITTEN ERROR, PLEASE CHECKING ACCESS PERMISSION");
    return 0;
  }
  print_msg(100046, base_name(HCSET->FileName).c_str());
  return 1;
}

void report_snapshot_error(const char* text) { print_msg(100215, text); }
