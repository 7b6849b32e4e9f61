// Bitmaps of the view for the printer: a region of the view read into a
// packed 24-bit DIB (information header and rows in one block), the quarter
// turn of a landscape page, reverse video, and the BMP file "Pixel.bmp".
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/view.h"
#include "graphics/hardcopy/hardcopy.h"

namespace {

constexpr int kInfoHeader = 40;
constexpr int kCoreHeader = 12;
constexpr int kPixelsPerMetre = 2952;

void put16(unsigned char* p, int v) {
  p[0] = static_cast<unsigned char>(v & 255);
  p[1] = static_cast<unsigned char>((v >> 8) & 255);
}

void put32(unsigned char* p, long v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (int k = 0; k < 4; ++k) p[k] = static_cast<unsigned char>((u >> (8 * k)) & 255);
}

long get32(const unsigned char* p) {
  std::uint32_t u = 0;
  for (int k = 3; k >= 0; --k) u = (u << 8) | p[k];
  return static_cast<std::int32_t>(u);
}

int get16(const unsigned char* p) { return p[0] | (p[1] << 8); }

// Colour table bytes of a packed DIB.
long colour_table_bytes(const unsigned char* dib) {
  const long size = get32(dib);
  if (size == kCoreHeader) {
    const int bits = get16(dib + 10);
    return bits == 1 ? 2 * 3 : bits == 4 ? 16 * 3 : bits == 8 ? 256 * 3 : 0;
  }
  const int bits = get16(dib + 14);
  const long used = get32(dib + 32);
  if (used > 0) return used * 4;
  return bits == 1 ? 2 * 4 : bits == 4 ? 16 * 4 : bits == 8 ? 256 * 4 : 0;
}

}  // namespace

int dib_stride(int width) { return (3 * width + 3) / 4 * 4; }

unsigned char* new_dib24(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  const long image = long(dib_stride(width)) * height;
  auto* dib = static_cast<unsigned char*>(std::calloc(size_t(kInfoHeader + image), 1));
  if (!dib) return nullptr;
  put32(dib, kInfoHeader);
  put32(dib + 4, width);
  put32(dib + 8, height);
  put16(dib + 12, 1);
  put16(dib + 14, 24);
  put32(dib + 16, 0);
  put32(dib + 20, image);
  put32(dib + 24, kPixelsPerMetre);
  put32(dib + 28, kPixelsPerMetre);
  return dib;
}

int dib_width(const unsigned char* dib) {
  if (!dib) return 0;
  return get32(dib) == kCoreHeader ? get16(dib + 4) : int(get32(dib + 4));
}

int dib_height(const unsigned char* dib) {
  if (!dib) return 0;
  return get32(dib) == kCoreHeader ? get16(dib + 6) : int(get32(dib + 8));
}

unsigned char* dib_bits(unsigned char* dib) { return dib + get32(dib) + colour_table_bytes(dib); }

long dib_size(const unsigned char* dib) {
  const long rows = long(dib_stride(dib_width(dib))) * dib_height(dib);
  return get32(dib) + colour_table_bytes(dib) + rows;
}

unsigned char* read_view_region_dib() {
  if (!HCSET) return nullptr;
  int vw = 0, vh = 0;
  int* pixels = capture_view_pixels(vw, vh);
  if (!pixels) return nullptr;
  // The region is kept inside the view.
  const HardcopySettings& s = *HCSET;
  int x0 = s.RegionX < 0 ? 0 : s.RegionX, y0 = s.RegionY < 0 ? 0 : s.RegionY;
  int x1 = s.RegionX + s.RegionWidth, y1 = s.RegionY + s.RegionHeight;
  if (x1 > vw) x1 = vw;
  if (y1 > vh) y1 = vh;
  unsigned char* dib = new_dib24(x1 - x0, y1 - y0);
  if (dib) {
    const int w = x1 - x0, h = y1 - y0, stride = dib_stride(w);
    unsigned char* bits = dib_bits(dib);
    // The view's rows come bottom row first, as the DIB keeps them.
    const int first = vh - y0 - h;
    for (int row = 0; row < h; ++row) {
      const int* src = pixels + size_t(first + row) * vw + x0;
      unsigned char* out = bits + size_t(row) * stride;
      for (int x = 0; x < w; ++x) {
        out[3 * x] = static_cast<unsigned char>((src[x] >> 16) & 255);
        out[3 * x + 1] = static_cast<unsigned char>((src[x] >> 8) & 255);
        out[3 * x + 2] = static_cast<unsigned char>(src[x] & 255);
      }
    }
  }
  std::free(pixels);
  return dib;
}

unsigned char* rotate_dib_90(const unsigned char* dib) {
  const int w = dib_width(dib), h = dib_height(dib);
  unsigned char* turned = new_dib24(h, w);
  if (!turned) return nullptr;
  const unsigned char* src = dib_bits(const_cast<unsigned char*>(dib));
  unsigned char* dst = dib_bits(turned);
  const int ss = dib_stride(w), ds = dib_stride(h);
  // Clockwise, in picture rows counted from the top: source (x, y) goes to
  // (h - 1 - y, x). Both blocks keep their bottom row first.
  for (int y = 0; y < h; ++y) {
    const unsigned char* srow = src + size_t(h - 1 - y) * ss;
    for (int x = 0; x < w; ++x) {
      unsigned char* p = dst + size_t(w - 1 - x) * ds + size_t(3) * (h - 1 - y);
      std::memcpy(p, srow + 3 * x, 3);
    }
  }
  return turned;
}

void reverse_dib_video(unsigned char* dib) {
  if (!dib || get32(dib) != kInfoHeader) return;
  const int w = dib_width(dib), h = dib_height(dib), stride = dib_stride(w);
  unsigned char* bits = dib_bits(dib);
  for (int row = 0; row < h; ++row) {
    unsigned char* p = bits + size_t(row) * stride;
    for (int x = 0; x < w; ++x, p += 3) {
      if (p[0] == 0 && p[1] == 0 && p[2] == 0)
        std::memset(p, 255, 3);
      else if (p[0] == 255 && p[1] == 255 && p[2] == 255)
        std::memset(p, 0, 3);
    }
  }
}

void swap_black_white_pixels(unsigned char* pixels, int width, int height) {
  for (long i = 0; i < long(width) * height; ++i) {
    unsigned char* p = pixels + 4 * i;
    if (p[0] == 255 && p[1] == 255 && p[2] == 255)
      p[0] = p[1] = p[2] = 0;
    else if (p[0] == 0 && p[1] == 0 && p[2] == 0)
      p[0] = p[1] = p[2] = 255;
    p[3] = 0;
  }
}

unsigned char* capture_print_image() {
  unsigned char* dib = read_view_region_dib();
  if (!dib || !HCSET) return dib;
  if (HCSET->Orientation == 0) {
    if (unsigned char* turned = rotate_dib_90(dib)) {
      std::free(dib);
      dib = turned;
    }
  }
  if (HCSET->ReverseVideo) reverse_dib_video(dib);
  return dib;
}

int write_bitmap_file(const unsigned char* dib, const char* name) {
  if (!dib || !name) return 0;
  std::FILE* f = std::fopen(name, "wb");
  if (!f) return 0;
  const long table = colour_table_bytes(dib);
  const long total = dib_size(dib);
  unsigned char head[14] = {'B', 'M'};
  put32(head + 2, 14 + total);
  put32(head + 10, 14 + get32(dib) + table);
  bool ok = std::fwrite(head, 1, sizeof head, f) == sizeof head &&
            std::fwrite(dib, 1, size_t(total), f) == size_t(total);
  if (std::fclose(f) != 0) ok = false;
  return ok ? 1 : 0;
}

int save_view_pixels_bmp() {
  int w = 0, h = 0;
  int* pixels = capture_view_pixels(w, h);
  if (!pixels) return 0;
  unsigned char* dib = new_dib24(w, h);
  int ok = 0;
  if (dib) {
    const int stride = dib_stride(w);
    unsigned char* bits = dib_bits(dib);
    for (int row = 0; row < h; ++row)
      for (int x = 0; x < w; ++x) {
        const int p = pixels[size_t(row) * w + x];
        unsigned char* out = bits + size_t(row) * stride + 3 * x;
        out[0] = static_cast<unsigned char>((p >> 16) & 255);
        out[1] = static_cast<unsigned char>((p >> 8) & 255);
        out[2] = static_cast<unsigned char>(p & 255);
      }
    ok = write_bitmap_file(dib, "Pixel.bmp");
    std::free(dib);
  }
  std::free(pixels);
  return ok;
}
