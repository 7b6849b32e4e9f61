// Capture of the view into the image buffer of the hardcopy writers:
// reverse video on white paper, grey and black and white, the region.
#include <cstdlib>
#include <cstring>

#include "base/messages.h"
#include "base/view.h"
#include "graphics/hardcopy/hardcopy.h"
#include "graphics/scene.h"

unsigned char* IMAGEBUF = nullptr;
int BGRANGE[6] = {0, 0, 0, 0, 0, 0};
int* VIEWPIXELS = nullptr;
int VIEWPIXELSW = 0, VIEWPIXELSH = 0;

namespace {

unsigned char g_white[3] = {255, 255, 255};
unsigned char g_black[3] = {0, 0, 0};

// The pixel (x, y from the top) after the reverse-video substitution, as
// R, G, B.
void view_rgb(int x, int y, unsigned char* rgb) {
  const int p = get_view_pixel(VIEWPIXELS, x, y);
  rgb[0] = static_cast<unsigned char>(p & 255);
  rgb[1] = static_cast<unsigned char>((p >> 8) & 255);
  rgb[2] = static_cast<unsigned char>((p >> 16) & 255);
  const HardcopySettings& s = *HCSET;
  if (!s.ReverseVideo) return;
  const unsigned char* second = FADEBG ? BGBOTTOM : BGTOP;
  const bool dark = second[0] < 200 || second[1] < 200 || second[2] < 200;
  const unsigned char mark = dark ? 255 : 20;
  if (rgb[0] == mark && rgb[1] == mark && rgb[2] == mark) {
    if (x >= 31 && x <= 179 && y > s.ImageHeight - 150 && y < s.ImageHeight - 5 && s.ShowQvxKryd)
      std::memcpy(rgb, g_black, 3);
    return;
  }
  if (rgb[0] >= BGRANGE[0] && rgb[0] <= BGRANGE[1] && rgb[1] >= BGRANGE[2] && rgb[1] <= BGRANGE[3] &&
      rgb[2] >= BGRANGE[4] && rgb[2] <= BGRANGE[5])
    std::memcpy(rgb, g_white, 3);
}

float weighted(const unsigned char* rgb) {
  float g = 0.59f * float(rgb[1]);
  g += 0.3f * float(rgb[0]);
  g += 0.11f * float(rgb[2]);
  g += 0.4f;
  return g;
}

bool have_pixels() {
  return HCSET && IMAGEBUF && VIEWPIXELS && HCSET->ImageWidth <= VIEWPIXELSW &&
         HCSET->ImageHeight <= VIEWPIXELSH;
}

}  // namespace

int get_view_attributes(ViewAttributes* record) {
  if (!record) return 0;
  get_view_rect(record->x, record->y, record->width, record->height);
  if (VIEWPIXELS) {
    record->width = VIEWPIXELSW;
    record->height = VIEWPIXELSH;
  }
  record->bits_per_pixel = view_bits_per_pixel();
  return 1;
}

int get_view_pixel(const int* image, int x, int y) {
  return image[VIEWPIXELSW * (VIEWPIXELSH - y - 1) + x];
}

int create_view_image(const ViewAttributes& a) {
  if (!HCSET || a.width <= 0 || a.height <= 0) return 0;
  HCSET->ImageX = HCSET->ImageY = 0;
  HCSET->ImageWidth = a.width;
  HCSET->ImageHeight = a.height;
  return 1;
}

int grab_view_pixels() {
  release_view_pixels();
  VIEWPIXELS = capture_view_pixels(VIEWPIXELSW, VIEWPIXELSH);
  if (!VIEWPIXELS) VIEWPIXELSW = VIEWPIXELSH = 0;
  return VIEWPIXELS ? 1 : 0;
}

void release_view_pixels() {
  std::free(VIEWPIXELS);
  VIEWPIXELS = nullptr;
  VIEWPIXELSW = VIEWPIXELSH = 0;
}

void set_background_ranges() {
  const unsigned char* top = BGTOP;
  const unsigned char* second = FADEBG ? BGBOTTOM : BGTOP;
  for (int c = 0; c < 3; ++c) {
    BGRANGE[2 * c] = top[c] < second[c] ? top[c] : second[c];
    BGRANGE[2 * c + 1] = top[c] < second[c] ? second[c] : top[c];
  }
  ViewAttributes a{};
  if (get_view_attributes(&a) && a.bits_per_pixel == 16) {
    static const int widen[6] = {-3, 3, -3, 1, -5, 5};
    for (int k = 0; k < 6; ++k) {
      BGRANGE[k] += widen[k];
      if (BGRANGE[k] < 0) BGRANGE[k] = 0;
      if (BGRANGE[k] > 255) BGRANGE[k] = 255;
    }
  }
}

void set_mark_pixels() {
  std::memset(g_white, 255, 3);
  std::memset(g_black, 0, 3);
}

void capture_rgb() {
  set_mark_pixels();
  if (!have_pixels()) return;
  const int w = HCSET->ImageWidth, h = HCSET->ImageHeight;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) view_rgb(x, y, IMAGEBUF + 3 * (size_t(y) * w + x));
}

namespace {

// One byte a pixel: the grey value, or 255 / 0 in black and white.
void capture_one_byte(bool bw) {
  set_mark_pixels();
  if (!have_pixels()) return;
  const int w = HCSET->ImageWidth, h = HCSET->ImageHeight;
  unsigned char rgb[3];
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      view_rgb(x, y, rgb);
      const float g = weighted(rgb);
      const int v = bw ? (g > 255.0f ? 255 : 0) : (int(g) > 255 ? 255 : int(g));
      IMAGEBUF[size_t(y) * w + x] = static_cast<unsigned char>(v);
    }
}

}  // namespace

void capture_grey() { capture_one_byte(false); }
void capture_bw() { capture_one_byte(true); }

void crop_to_region(int bpp) {
  if (!HCSET || !IMAGEBUF) return;
  HardcopySettings& s = *HCSET;
  if (!s.SelectRegion || s.RegionWidth <= 0 || s.RegionHeight <= 0) return;
  // The region is kept inside the image.
  int x0 = s.RegionX < 0 ? 0 : s.RegionX, y0 = s.RegionY < 0 ? 0 : s.RegionY;
  int x1 = s.RegionX + s.RegionWidth, y1 = s.RegionY + s.RegionHeight;
  if (x1 > s.ImageWidth) x1 = s.ImageWidth;
  if (y1 > s.ImageHeight) y1 = s.ImageHeight;
  const int w = x1 - x0, h = y1 - y0;
  if (w <= 0 || h <= 0) return;
  auto* out = static_cast<unsigned char*>(std::malloc(size_t(w) * h * bpp));
  if (!out) {
    print_msg(100043, "");
    return;
  }
  for (int y = 0; y < h; ++y)
    std::memcpy(out + size_t(y) * w * bpp, IMAGEBUF + (size_t(y0 + y) * s.ImageWidth + x0) * bpp,
                size_t(w) * bpp);
  std::free(IMAGEBUF);
  IMAGEBUF = out;
  s.ImageX = x0;
  s.ImageY = y0;
  s.ImageWidth = w;
  s.ImageHeight = h;
}

void free_image_buffers() {
  std::free(IMAGEBUF);
  IMAGEBUF = nullptr;
}

int prepare_view_image(int bpp) {
  ViewAttributes a{};
  if (!get_view_attributes(&a)) {
    print_msg(100041, "");
    return 0;
  }
  if (!create_view_image(a)) {
    print_msg(100044, "");
    return 0;
  }
  free_image_buffers();
  IMAGEBUF = static_cast<unsigned char*>(
      std::malloc(size_t(HCSET->ImageWidth) * HCSET->ImageHeight * bpp));
  if (!IMAGEBUF) {
    print_msg(100040, "");
    return 0;
  }
  return 1;
}
